#pragma once

// An XMLTV guide read as a download hands it over: a chunk at a time, taking what each one
// completed, then its end.

#include "guide/xmltv_reader.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <algorithm>
#include <functional>

struct XmltvRead {
    QList<XmltvChannel> channels;
    QList<XmltvProgramme> programmes;
    bool complete = false;
    QString error;
};

// nextSize gives the size of each chunk in turn.
inline XmltvRead readXmltvInChunks(QByteArrayView bytes, const std::function<qsizetype()> &nextSize)
{
    XmltvReader reader;
    XmltvRead read;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype size = std::min(nextSize(), bytes.size() - at);
        const bool going = reader.feed(bytes.sliced(at, size));
        at += size;
        read.programmes += reader.takeProgrammes();
        if (!going)
            break;
    }
    read.complete = reader.finish();
    read.error = reader.error();
    read.channels = reader.takeChannels();
    read.programmes += reader.takeProgrammes();
    return read;
}

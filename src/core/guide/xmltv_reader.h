#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <memory>
#include <optional>

class GzipInflater;

struct XmltvChannel {
    QString id;
    QStringList names; // every display-name, in order
};

struct XmltvProgramme {
    QString channel;
    qint64 start = 0; // epoch seconds
    qint64 stop = 0;  // 0 when the guide gives none
    QString title;
    QString description;
};

// Reads an XMLTV guide as its bytes arrive, plain or gzip (told by its first
// bytes), without ever holding the whole document: the caller feeds chunks and
// takes the channels and programmes read so far in batches. Pure: no I/O, one
// thread at a time.
class XmltvReader {
public:
    XmltvReader();
    ~XmltvReader();

    // False once the input is known to be broken (see error()); what was read stays.
    bool feed(QByteArrayView bytes);
    // The input ended: true when the document ended too.
    bool finish();
    bool complete() const { return m_complete; }
    QString error() const { return m_error; }
    qint64 bytesRead() const { return m_bytesRead; }

    QList<XmltvChannel> takeChannels();
    QList<XmltvProgramme> takeProgrammes();
    qsizetype pendingProgrammes() const { return m_programmes.size(); }

    // "20260822063000 +0300" (seconds and the offset optional; no offset is UTC).
    static std::optional<qint64> parseTime(QStringView text);

private:
    enum class Element { None, Channel, Programme };
    enum class Capture { None, Title, Description, Name };

    void read();
    void startElement();
    void endElement();

    QXmlStreamReader m_xml;
    std::unique_ptr<GzipInflater> m_gzip;
    bool m_started = false;
    bool m_complete = false;
    qint64 m_bytesRead = 0;
    QString m_error;
    QByteArray m_inflated;
    QList<XmltvChannel> m_channels;
    QList<XmltvProgramme> m_programmes;
    // The element being read, across chunks.
    int m_depth = 0;
    int m_elementDepth = 0;
    Element m_element = Element::None;
    Capture m_capture = Capture::None;
    QString m_text;
    XmltvChannel m_channel;
    XmltvProgramme m_programme;
    std::optional<qint64> m_programmeStart;
};

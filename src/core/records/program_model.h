#pragma once

#include "records/json_fields.h"

#include <QString>
#include <memory>

// One programme guide entry of a channel. Title and description stay Base64 of
// UTF-8 as the provider sends them; screens decode them for display.
// Shared and changed in place on the UI thread; equal only to itself.
struct ProgramModel {
    QString id;
    QString title;
    QString startTimestamp; // whole seconds since the epoch, as text
    QString stopTimestamp;
    QString description; // "" when the provider sent none
    bool hasArchive = false;

    // Throws RecordTypeError on a value of the wrong type.
    static std::shared_ptr<ProgramModel> fromJson(const JsonFields &map);
    // A programme from a guide that has its texts plain (an XMLTV guide), in the provider's shape.
    static std::shared_ptr<ProgramModel> fromPlain(qint64 id, qint64 start, qint64 stop, const QString &title,
                                                   const QString &description, bool hasArchive);
};

using ProgramModelPtr = std::shared_ptr<ProgramModel>;

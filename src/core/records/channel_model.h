#pragma once

#include "records/catch_up_source.h"
#include "records/json_fields.h"
#include "records/stream_headers.h"
#include "records/utf8_text.h"
#include "records/program_model.h"

#include <QList>
#include <QString>
#include <memory>

// A live channel. Shared between the state machines and the screens and changed
// in place on the UI thread (personal flags, guide); equal only to itself.
struct ChannelModel {
    QString id;
    QString title;
    Utf8Text icon;
    QString extension;
    bool tvArchive = false;
    QString categoryId;
    Utf8Text m3uUrl;                // direct stream URL of an M3U entry
    StreamHeadersPtr streamHeaders; // null when the entry asks for none
    QString epgId;                  // its channel in the guide: an M3U entry's tvg-id, a panel's epg_channel_id
    CatchUpSource catchUp;          // an M3U entry's archive, when it names one
    int panelArchiveDays = 0;       // a panel's tv_archive_duration
    // Not from the map: the live TV screen fills these from the guide.
    QList<ProgramModelPtr> programs;
    ProgramModelPtr currentProgram; // null when nothing is on air
    bool liked = false;
    bool watched = false;

    // Throws RecordTypeError on a value of the wrong type.
    static std::shared_ptr<ChannelModel> fromJson(const JsonFields &map);

    // How many days back its programmes play through catch-up: the M3U entry's catch-up
    // days, or the panel's archive duration; 0 without an archive.
    int archiveDays() const;
    // A programme that is over and started within the last `days` days.
    static bool inArchive(qint64 start, qint64 stop, qint64 now, int days)
    {
        return days > 0 && stop <= now && start >= now - qint64(days) * 86400;
    }
};

using ChannelModelPtr = std::shared_ptr<ChannelModel>;

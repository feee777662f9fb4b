#pragma once

#include "records/episod_model.h"
#include "records/json_fields.h"
#include "records/stream_headers.h"
#include "records/season_model.h"
#include "records/utf8_text.h"

#include <QList>
#include <QString>
#include <memory>

// A movie or a series. Shared between the state machines and the screens and
// changed in place on the UI thread (personal flags, progress); equal only to itself.
struct ContentModel {
    QString id;
    QString categoryId;
    QString title;
    Utf8Text icon;  // poster or cover URL
    QString rating; // decimal text on a scale to 10
    QString extension;
    qint64 added = 0; // provider's date-added stamp (seconds), only for sorting; 0 when unreadable
    Utf8Text m3uUrl;
    StreamHeadersPtr streamHeaders; // null when the entry asks for none
    QString trailer;                // video id on the public video site
    bool liked = false;
    bool watched = false;
    double progress = 0.0; // watched fraction of the duration, 0 = not started
    // Not from the map: only series parsed from an M3U playlist carry these; null for
    // the others (a pointer: half the bytes of an empty optional list in every record).
    std::shared_ptr<QList<SeasonModelPtr>> seasons;
    std::shared_ptr<QList<EpisodModelPtr>> episods;

    // Throws RecordTypeError on a value of the wrong type.
    static std::shared_ptr<ContentModel> fromJson(const JsonFields &map);
};

using ContentModelPtr = std::shared_ptr<ContentModel>;

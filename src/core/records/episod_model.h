#pragma once

#include "records/json_fields.h"
#include "records/stream_headers.h"
#include "records/utf8_text.h"

#include <QString>
#include <memory>

// One episode of a series. Shared and changed in place on the UI thread
// (personal flags, progress); equal only to itself.
struct EpisodModel {
    QString id;
    QString seriesId;
    QString title;
    Utf8Text icon; // still image URL
    QString season;
    QString extension;
    Utf8Text m3uUrl;
    StreamHeadersPtr streamHeaders; // null when the entry asks for none
    bool liked = false;
    bool watched = false;
    double progress = 0.0; // watched fraction of the duration, 0 = not started

    // Throws RecordTypeError on a value of the wrong type.
    static std::shared_ptr<EpisodModel> fromJson(const JsonFields &map);
};

using EpisodModelPtr = std::shared_ptr<EpisodModel>;

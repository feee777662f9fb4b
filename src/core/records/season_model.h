#pragma once

#include "records/json_fields.h"

#include <QString>
#include <memory>

// One season of a series. Shared and changed in place on the UI thread; equal
// only to itself.
struct SeasonModel {
    QString title;
    QString cover;
    QString seasonNumber;

    // Throws RecordTypeError on a value of the wrong type.
    static std::shared_ptr<SeasonModel> fromJson(const JsonFields &map);
};

using SeasonModelPtr = std::shared_ptr<SeasonModel>;

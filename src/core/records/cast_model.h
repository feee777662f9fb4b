#pragma once

#include "records/json_fields.h"

#include <QString>
#include <memory>

// One person of a movie's cast. The detail screen's cast list is typed with it
// but no provider answer fills it yet, so the list stays empty.
struct CastModel {
    QString name;
    QString icon;

    // Throws RecordTypeError on a value of the wrong type.
    static std::shared_ptr<CastModel> fromJson(const JsonFields &map);
};

using CastModelPtr = std::shared_ptr<CastModel>;

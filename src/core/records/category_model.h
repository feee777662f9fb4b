#pragma once

#include "records/json_fields.h"

#include <QString>
#include <memory>

// A category of channels, movies or series. Shared and changed in place on the
// UI thread; equal only to itself.
struct CategoryModel {
    QString id;
    QString title;

    // Throws RecordTypeError on a value of the wrong type.
    static std::shared_ptr<CategoryModel> fromJson(const JsonFields &map);
};

using CategoryModelPtr = std::shared_ptr<CategoryModel>;

/*
 * Builds a category from one JSON map, handing it out only once both fields are read.
 */
#include "records/category_model.h"

#include "records/record_fields.h"

std::shared_ptr<CategoryModel> CategoryModel::fromJson(const JsonFields &map)
{
    auto record = std::make_shared<CategoryModel>();
    record->id = RecordFields::textOf(map, "id");
    record->title = RecordFields::title(map, "title");
    return record;
}

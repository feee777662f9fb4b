#pragma once

#include "records/json_fields.h"

#include <QJsonObject>

// JsonFields over a Qt JSON object (small bodies: details, series info, login).
//
// Qt stores every whole-valued number as an integer, whatever its spelling and
// also when a double is inserted in code: 12.0 reads as the Integer 12 here, with
// mayBeWholeDouble set. Where the difference matters (the personal "progress"),
// hand the value in through JsonFieldsOverlay or parse with simdjson instead.
class QJsonObjectFields final : public JsonFields {
public:
    // Keeps a (shared, copy-on-write) copy of the object.
    explicit QJsonObjectFields(QJsonObject object);

    JsonField field(std::string_view key) const override;
    JsonField::Kind kindOf(std::string_view key) const override;

private:
    QJsonObject m_object;
};

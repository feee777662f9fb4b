#pragma once

#include "records/json_fields.h"

#include <QString>
#include <string_view>

// The conversions shared by the record factories. Failures throw RecordTypeError.
namespace RecordFields {

// The text form of the value; "null" when absent.
QString textOf(const JsonFields &map, std::string_view key);
// The text form of the value, or fallback when absent.
QString textOr(const JsonFields &map, std::string_view key, const QString &fallback);
// The value, which must be a text when present; fallback when absent.
QString asText(const JsonFields &map, std::string_view key, const QString &fallback);
// Fails unless the value is absent or a text.
void requireText(const JsonFields &map, std::string_view key);
// The value, which must be a bool when present; false when absent.
bool asBool(const JsonFields &map, std::string_view key);
// The value, which must be floating-point when present; 0.0 when absent.
double asDouble(const JsonFields &map, std::string_view key);
// The text of the value, "Unknown" when it is absent or its text is empty.
QString title(const JsonFields &map, std::string_view key);

} // namespace RecordFields

/*
 * Converts a JsonField into the type a record wants. textOf, textOr and title accept a value of
 * any kind and turn it into text; asText, requireText, asBool and asDouble throw on the wrong
 * kind. Absent never throws.
 */
#include "records/record_fields.h"

#include "records/record_type_error.h"

namespace {

// textOf without copying a text the field already holds.
QString takeText(JsonField &f)
{
    // Leaves f.text moved from, so the caller must own f and not read its text afterwards.
    if (f.kind == JsonField::Kind::String || f.kind == JsonField::Kind::Other)
        return std::move(f.text);
    // The global function for a JsonField, not RecordFields::textOf, which takes a map and a key.
    return ::textOf(f);
}

} // namespace

namespace RecordFields {

QString textOf(const JsonFields &map, std::string_view key)
{
    JsonField f = map.field(key);
    return takeText(f);
}

QString textOr(const JsonFields &map, std::string_view key, const QString &fallback)
{
    JsonField f = map.field(key);
    return f.isAbsent() ? fallback : takeText(f);
}

QString asText(const JsonFields &map, std::string_view key, const QString &fallback)
{
    JsonField f = map.field(key);
    switch (f.kind) {
    case JsonField::Kind::Absent:
        return fallback;
    case JsonField::Kind::String:
        return std::move(f.text);
    // No conversion here: a number 5 throws, where textOr would return it as text.
    default:
        throw RecordTypeError(key, "text");
    }
}

void requireText(const JsonFields &map, std::string_view key)
{
    // kindOf is enough, as the value itself is not wanted.
    const JsonField::Kind kind = map.kindOf(key);
    if (kind != JsonField::Kind::Absent && kind != JsonField::Kind::String)
        throw RecordTypeError(key, "text");
}

bool asBool(const JsonFields &map, std::string_view key)
{
    const JsonField f = map.field(key);
    switch (f.kind) {
    case JsonField::Kind::Absent:
        return false;
    case JsonField::Kind::Bool:
        return f.boolean;
    default:
        throw RecordTypeError(key, "a bool");
    }
}

double asDouble(const JsonFields &map, std::string_view key)
{
    const JsonField f = map.field(key);
    switch (f.kind) {
    case JsonField::Kind::Absent:
        return 0.0;
    case JsonField::Kind::Double:
        return f.number;
    case JsonField::Kind::Integer:
        // A source that cannot tell 1.0 from 1 gets the benefit of the doubt;
        // a real integer is a caller's mistake.
        if (f.mayBeWholeDouble)
            return double(f.integer);
        [[fallthrough]];
    default:
        throw RecordTypeError(key, "a floating-point number");
    }
}

QString title(const JsonFields &map, std::string_view key)
{
    static const QString unknown = QStringLiteral("Unknown");
    JsonField f = map.field(key);
    // Has to come before takeText, whose text for an absent value is "null" and not empty.
    if (f.isAbsent())
        return unknown;
    QString text = takeText(f);
    return text.isEmpty() ? unknown : text;
}

} // namespace RecordFields

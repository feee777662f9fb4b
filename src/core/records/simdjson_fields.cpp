/*
 * Reads fields of a simdjson DOM object as JsonField values. field finds the element and converts
 * it with fromElement, while kindOf stops at the kind. The two switches must stay in step,
 * including the limit at which an unsigned number turns into a double.
 */
#include "records/simdjson_fields.h"

#include <limits>

namespace {

JsonField::Kind kindOfElement(simdjson::dom::element element)
{
    using T = simdjson::dom::element_type;
    // Each value_unsafe call skips the error check, which holds only because the case has already
    // established the type.
    switch (element.type()) {
    case T::NULL_VALUE:
        return JsonField::Kind::Absent;
    case T::STRING:
        return JsonField::Kind::String;
    case T::INT64:
        return JsonField::Kind::Integer;
    case T::UINT64:
        // Above qint64 it is kept as a (rounded) double, as other JSON readers do.
        return uint64_t(element.get_uint64().value_unsafe()) <= uint64_t(std::numeric_limits<qint64>::max())
                   ? JsonField::Kind::Integer
                   : JsonField::Kind::Double;
    case T::DOUBLE:
        return JsonField::Kind::Double;
    case T::BOOL:
        return JsonField::Kind::Bool;
    case T::ARRAY:
    case T::OBJECT:
        return JsonField::Kind::Other;
    }
    return JsonField::Kind::Absent;
}

} // namespace

// A simdjson object is a view into its parser's document, so that document must outlive this
// reader and must not be replaced by another parse.
SimdjsonFields::SimdjsonFields(simdjson::dom::object object) : m_object(object) {}

JsonField SimdjsonFields::fromElement(simdjson::dom::element element)
{
    using T = simdjson::dom::element_type;
    switch (element.type()) {
    case T::NULL_VALUE:
        return {};
    case T::STRING: {
        const std::string_view s = element.get_string().value_unsafe();
        // fromUtf8 copies the text out of the parser's buffer. The size is given because a JSON
        // string may contain a null character.
        return JsonField::fromString(QString::fromUtf8(s.data(), qsizetype(s.size())));
    }
    case T::INT64:
        return JsonField::fromInteger(element.get_int64().value_unsafe());
    case T::UINT64: {
        const uint64_t u = element.get_uint64().value_unsafe();
        // 9223372036854775807 still fits and stays an integer; one more becomes a double, rounded
        // to the nearest it can hold.
        if (u <= uint64_t(std::numeric_limits<qint64>::max()))
            return JsonField::fromInteger(qint64(u));
        return JsonField::fromDouble(double(u));
    }
    // simdjson keeps 12.0 apart from 12, so a whole-valued double arrives here and not as an
    // integer.
    case T::DOUBLE:
        return JsonField::fromDouble(element.get_double().value_unsafe());
    case T::BOOL:
        return JsonField::fromBool(element.get_bool().value_unsafe());
    case T::ARRAY:
    case T::OBJECT: {
        JsonField f;
        f.kind = JsonField::Kind::Other;
        f.text = QString::fromStdString(simdjson::minify(element));
        return f;
    }
    }
    return {};
}

JsonField SimdjsonFields::field(std::string_view key) const
{
    simdjson::dom::element element;
    // A failed lookup counts as absent, the same answer as for an explicit null.
    if (m_object.at_key(key).get(element) != simdjson::SUCCESS)
        return {};
    return fromElement(element);
}

JsonField::Kind SimdjsonFields::kindOf(std::string_view key) const
{
    simdjson::dom::element element;
    if (m_object.at_key(key).get(element) != simdjson::SUCCESS)
        return JsonField::Kind::Absent;
    // Works from the element's type, so no text is copied and no array or object is minified.
    return kindOfElement(element);
}

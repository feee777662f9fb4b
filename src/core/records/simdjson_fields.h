#pragma once

#include "records/json_fields.h"

#include <simdjson.h>

// JsonFields over one object of a simdjson DOM (the big catalogue lists).
// A view: the parser that produced the object must outlive this and must not
// parse again meanwhile.
class SimdjsonFields final : public JsonFields {
public:
    explicit SimdjsonFields(simdjson::dom::object object);

    JsonField field(std::string_view key) const override;
    JsonField::Kind kindOf(std::string_view key) const override;

    // The same conversion for a value found elsewhere (array elements).
    static JsonField fromElement(simdjson::dom::element element);

private:
    simdjson::dom::object m_object;
};

/*
 * Answers lookups from a short list of own entries before falling back to the base map. set and
 * alias both write through slot, which keeps one entry per key, so the later call for a key
 * replaces the earlier one; field and kindOf read through find with the same precedence.
 */
#include "records/json_fields_overlay.h"

JsonFieldsOverlay::JsonFieldsOverlay(const JsonFields &base) : m_base(&base) {}

JsonFieldsOverlay::Entry &JsonFieldsOverlay::slot(std::string_view key)
{
    for (Entry &e : m_entries) {
        if (e.key == key)
            return e;
    }
    m_entries.append(Entry{key, {}, {}});
    return m_entries.last();
}

JsonFieldsOverlay &JsonFieldsOverlay::set(std::string_view key, JsonField value)
{
    Entry &e = slot(key);
    // An empty baseKey is what marks an entry as holding its own value, so a former alias must be
    // cleared here.
    e.baseKey = {};
    e.value = std::move(value);
    return *this;
}

JsonFieldsOverlay &JsonFieldsOverlay::alias(std::string_view key, std::string_view baseKey)
{
    Entry &e = slot(key);
    e.baseKey = baseKey;
    e.value = {};
    return *this;
}

const JsonFieldsOverlay::Entry *JsonFieldsOverlay::find(std::string_view key) const
{
    for (const Entry &e : m_entries) {
        if (e.key == key)
            return &e;
    }
    return nullptr;
}

JsonField JsonFieldsOverlay::field(std::string_view key) const
{
    if (const Entry *e = find(key)) {
        if (e->baseKey.empty())
            return e->value;
        return m_base ? m_base->field(e->baseKey) : JsonField{};
    }
    return m_base ? m_base->field(key) : JsonField{};
}

JsonField::Kind JsonFieldsOverlay::kindOf(std::string_view key) const
{
    if (const Entry *e = find(key)) {
        if (e->baseKey.empty())
            return e->value.kind;
        return m_base ? m_base->kindOf(e->baseKey) : JsonField::Kind::Absent;
    }
    return m_base ? m_base->kindOf(key) : JsonField::Kind::Absent;
}

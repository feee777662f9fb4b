/*
 * Keeps the fields of one playlist entry in a small fixed array and looks them up by key. Both
 * text and flag go through add, which also sets the key's bit in m_keyBits; field and kindOf share
 * find, which tests that bit before it compares keys.
 */
#include "repositories/m3u_record_fields.h"

#include <stdexcept>

quint64 M3uRecordFields::keyBit(std::string_view key)
{
    if (key.empty())
        return 1;
    // For "id" this is 2 * 7 + 105 * 3 + 100 = 429, and 429 % 64 picks bit 45.
    const unsigned mix = unsigned(key.size()) * 7u + unsigned(quint8(key.front())) * 3u + unsigned(quint8(key.back()));
    return quint64(1) << (mix % 64);
}

M3uRecordFields &M3uRecordFields::add(std::string_view key, JsonField value)
{
    if (m_count == kCapacity)
        throw std::length_error("M3uRecordFields: too many fields");
    m_entries[size_t(m_count++)] = Entry{key, std::move(value)};
    m_keyBits |= keyBit(key);
    return *this;
}

M3uRecordFields &M3uRecordFields::text(std::string_view key, QString value)
{
    return add(key, JsonField::fromString(std::move(value)));
}

M3uRecordFields &M3uRecordFields::flag(std::string_view key, bool value)
{
    return add(key, JsonField::fromBool(value));
}

const M3uRecordFields::Entry *M3uRecordFields::find(std::string_view key) const
{
    if (!(m_keyBits & keyBit(key)))
        return nullptr;
    // Different keys can share a bit, so the comparison decides. When a key was added twice, the
    // first entry answers.
    for (int i = 0; i < m_count; ++i) {
        if (m_entries[size_t(i)].key == key)
            return &m_entries[size_t(i)];
    }
    return nullptr;
}

JsonField M3uRecordFields::field(std::string_view key) const
{
    const Entry *entry = find(key);
    return entry ? entry->value : JsonField{};
}

JsonField::Kind M3uRecordFields::kindOf(std::string_view key) const
{
    const Entry *entry = find(key);
    return entry ? entry->value.kind : JsonField::Kind::Absent;
}

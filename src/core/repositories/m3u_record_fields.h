#pragma once

#include "records/json_fields.h"

#include <QString>
#include <array>
#include <string_view>

// The map the record factories read for one playlist entry: a few texts and flags
// under fixed keys. Built per entry on the stack, so it answers without the heap
// and rejects most absent keys (the factories ask for a dozen) by one bit test.
//
// Keys are stored as string_view: pass string literals.
class M3uRecordFields final : public JsonFields {
public:
    M3uRecordFields &text(std::string_view key, QString value);
    M3uRecordFields &flag(std::string_view key, bool value);

    JsonField field(std::string_view key) const override;
    JsonField::Kind kindOf(std::string_view key) const override;

private:
    static constexpr int kCapacity = 8;
    struct Entry {
        std::string_view key;
        JsonField value;
    };

    // One of 64 bits per key, from its length and its first and last characters.
    static quint64 keyBit(std::string_view key);
    const Entry *find(std::string_view key) const;
    M3uRecordFields &add(std::string_view key, JsonField value);

    std::array<Entry, kCapacity> m_entries;
    int m_count = 0;
    quint64 m_keyBits = 0;
};

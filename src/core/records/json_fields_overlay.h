#pragma once

#include "records/json_fields.h"

#include <QVarLengthArray>

// A map made of a few fields of its own in front of a base map: callers add the
// personal flags ("liked", "watched", "progress") to a provider entry, rename
// provider keys to the record's keys, or build a small map from scratch (no base).
//
// Keys are stored as string_view: pass string literals or texts that outlive the
// overlay. The base, when given, must outlive it too. Built on the stack per entry;
// up to eight fields need no heap.
class JsonFieldsOverlay final : public JsonFields {
public:
    JsonFieldsOverlay() = default;
    explicit JsonFieldsOverlay(const JsonFields &base);

    // Answers key with value; an Absent value hides the base's entry.
    JsonFieldsOverlay &set(std::string_view key, JsonField value);
    // Answers key with whatever the base holds under baseKey (read lazily).
    JsonFieldsOverlay &alias(std::string_view key, std::string_view baseKey);

    JsonField field(std::string_view key) const override;
    JsonField::Kind kindOf(std::string_view key) const override;

private:
    struct Entry {
        std::string_view key;
        std::string_view baseKey; // non-empty for an alias
        JsonField value;
    };

    const Entry *find(std::string_view key) const;
    Entry &slot(std::string_view key);

    const JsonFields *m_base = nullptr;
    QVarLengthArray<Entry, 8> m_entries;
};

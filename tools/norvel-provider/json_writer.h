#pragma once

#include <QByteArray>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Writes JSON the way PHP panels do by default: compact, "/" escaped as "\/",
// and (unless rawUnicode) every non-ASCII character as \uXXXX.
class JsonWriter {
public:
    explicit JsonWriter(bool rawUnicode = false) : m_rawUnicode(rawUnicode) {}

    JsonWriter &beginObject();
    JsonWriter &endObject();
    JsonWriter &beginArray();
    JsonWriter &endArray();
    JsonWriter &key(std::string_view name);

    JsonWriter &value(std::string_view text);
    JsonWriter &value(const char *text) { return value(std::string_view(text)); }
    JsonWriter &value(const std::string &text) { return value(std::string_view(text)); }
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) JsonWriter &value(T number)
    {
        return integer(int64_t(number));
    }
    JsonWriter &value(double number);
    JsonWriter &value(bool flag);
    JsonWriter &integer(int64_t number);
    JsonWriter &null();
    // A number as the panel stores it: as a JSON number or as its text.
    JsonWriter &number(int64_t number, bool asText);

    template <typename T> JsonWriter &field(std::string_view name, const T &v)
    {
        key(name);
        return value(v);
    }
    JsonWriter &nullField(std::string_view name)
    {
        key(name);
        return null();
    }

    void reserve(std::size_t bytes) { m_out.reserve(bytes); }
    QByteArray take();

private:
    void separate();
    void escape(std::string_view text);

    std::string m_out;
    std::vector<bool> m_first;
    bool m_afterKey = false;
    bool m_rawUnicode;
};

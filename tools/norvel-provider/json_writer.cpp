/*
 * Appends JSON text to one string as the calls come in, without building a tree. A stack holds one
 * flag per open object or array, telling whether its next element is the first, and separate uses
 * it to place commas before keys and values. Callers must balance begin and end calls and follow
 * each key with exactly one value; take then hands over the text.
 */
#include "json_writer.h"

#include <charconv>

namespace {

const char kHex[] = "0123456789abcdef";

void appendUnicodeEscape(std::string &out, uint32_t unit)
{
    out += "\\u";
    out += kHex[(unit >> 12) & 0xF];
    out += kHex[(unit >> 8) & 0xF];
    out += kHex[(unit >> 4) & 0xF];
    out += kHex[unit & 0xF];
}

} // namespace

void JsonWriter::separate()
{
    // The value after a key belongs to the same member, so it takes no comma; the comma was
    // settled when the key was written.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    // With nothing open, the value is top level and needs no separator.
    if (!m_first.empty()) {
        if (!m_first.back())
            m_out += ',';
        m_first.back() = false;
    }
}

JsonWriter &JsonWriter::beginObject()
{
    separate();
    // separate must run before the push: it marks this object as an element of its parent, not of
    // itself.
    m_out += '{';
    m_first.push_back(true);
    return *this;
}

JsonWriter &JsonWriter::endObject()
{
    m_out += '}';
    m_first.pop_back();
    return *this;
}

JsonWriter &JsonWriter::beginArray()
{
    separate();
    m_out += '[';
    m_first.push_back(true);
    return *this;
}

JsonWriter &JsonWriter::endArray()
{
    m_out += ']';
    m_first.pop_back();
    return *this;
}

JsonWriter &JsonWriter::key(std::string_view name)
{
    separate();
    m_out += '"';
    escape(name);
    m_out += "\":";
    m_afterKey = true;
    return *this;
}

JsonWriter &JsonWriter::value(std::string_view text)
{
    separate();
    m_out += '"';
    escape(text);
    m_out += '"';
    return *this;
}

JsonWriter &JsonWriter::integer(int64_t number)
{
    separate();
    // The longest int64_t takes 20 characters with its sign, so the conversion fits.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    m_out.append(buffer, result.ptr);
    return *this;
}

JsonWriter &JsonWriter::value(double number)
{
    separate();
    char buffer[32];
    // to_chars writes the shortest text that reads back as the same double, with a point whatever
    // the locale.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    m_out.append(buffer, result.ptr);
    return *this;
}

JsonWriter &JsonWriter::value(bool flag)
{
    separate();
    m_out += flag ? "true" : "false";
    return *this;
}

JsonWriter &JsonWriter::null()
{
    separate();
    m_out += "null";
    return *this;
}

JsonWriter &JsonWriter::number(int64_t number, bool asText)
{
    if (asText)
        return value(std::to_string(number));
    return integer(number);
}

QByteArray JsonWriter::take()
{
    QByteArray out(m_out.data(), qsizetype(m_out.size()));
    // Only the text is cleared; the nesting state carries on, so take belongs after the last
    // container is closed.
    m_out.clear();
    return out;
}

void JsonWriter::escape(std::string_view text)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char c = bytes[i];
        switch (c) {
        case '"':
            m_out += "\\\"";
            continue;
        case '\\':
            m_out += "\\\\";
            continue;
        case '/':
            m_out += "\\/";
            continue;
        case '\n':
            m_out += "\\n";
            continue;
        case '\r':
            m_out += "\\r";
            continue;
        case '\t':
            m_out += "\\t";
            continue;
        default:
            break;
        }
        if (c < 0x20) {
            appendUnicodeEscape(m_out, c);
            continue;
        }
        if (c < 0x80 || m_rawUnicode) {
            m_out += char(c);
            continue;
        }
        // Decode one UTF-8 sequence; the catalogue's texts are valid UTF-8.
        uint32_t code = 0;
        int extra = 0;
        // The lead byte tells how many continuation bytes follow, each adding six bits: C3 A9
        // gives 3, then (3 << 6) | 0x29 = 0xE9.
        if ((c & 0xE0) == 0xC0) {
            code = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            code = c & 0x0F;
            extra = 2;
        } else {
            code = c & 0x07;
            extra = 3;
        }
        for (int k = 0; k < extra && i + 1 < size; ++k)
            code = (code << 6) | (bytes[++i] & 0x3F);
        if (code >= 0x10000) {
            code -= 0x10000;
            appendUnicodeEscape(m_out, 0xD800 + (code >> 10));
            appendUnicodeEscape(m_out, 0xDC00 + (code & 0x3FF));
        } else {
            appendUnicodeEscape(m_out, code);
        }
    }
}

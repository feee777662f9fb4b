/*
 * Turns the raw bytes of a JSON string, from just after the opening quote up to the closing one,
 * into a QString. decode writes UTF-16 straight into m_text, a buffer kept between calls, taking
 * plain ASCII in blocks where SSE2 is present and handling escapes and UTF-8 sequences one by one.
 * Escapes it does not settle itself send the whole string to decodeBySimdjson, which starts again
 * from raw. The input must be a string the parser has already accepted as closed and as
 * well-formed UTF-8.
 */
#include "records/json_text_decoder.h"

#include <simdjson.h>

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

int hexDigit(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The four hex digits of a \u escape; false on any other character.
bool hex4(const unsigned char *p, char32_t &value)
{
    value = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = hexDigit(p[i]);
        if (digit < 0)
            return false;
        value = (value << 4) | char32_t(digit);
    }
    return true;
}

// The escapes with one letter; 0 for the others.
char16_t simpleEscape(unsigned char c)
{
    switch (c) {
    case '"':
        return u'"';
    case '\\':
        return u'\\';
    case '/':
        return u'/';
    case 'b':
        return u'\b';
    case 'f':
        return u'\f';
    case 'n':
        return u'\n';
    case 'r':
        return u'\r';
    case 't':
        return u'\t';
    default:
        return 0;
    }
}

} // namespace

JsonTextDecoder::JsonTextDecoder() = default;

JsonTextDecoder::~JsonTextDecoder() = default;

bool JsonTextDecoder::decode(const char *raw, QString &out)
{
    const auto *p = reinterpret_cast<const unsigned char *>(raw);
    if (m_text.size() < 256)
        m_text.resize(256);
    size_t n = 0;
    for (;;) {
        // Room for a block of 16 and a surrogate pair.
        if (n + 18 > m_text.size())
            m_text.resize(m_text.size() * 2);
#ifdef __SSE2__
        // Sixteen bytes at a time while they are plain ASCII: reading past the string is
        // reading into the document or its padding.
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i quoteOrEscape =
            _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('"')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\\')));
        // The top bit marks a quote, a backslash or a byte of a UTF-8 sequence.
        const unsigned special = unsigned(_mm_movemask_epi8(_mm_or_si128(quoteOrEscape, block)));
        const __m128i zero = _mm_setzero_si128();
        char16_t *d = m_text.data() + n;
        // Pairing each byte with a zero byte widens it to a UTF-16 unit. All sixteen are stored
        // even when a special byte is among them; n then counts just the ones before it and later
        // writes cover the rest.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d), _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + 8), _mm_unpackhi_epi8(block, zero));
        if (special == 0) {
            p += 16;
            n += 16;
            continue;
        }
        // special is not zero here, which __builtin_ctz requires; its lowest set bit is the index
        // of the first special byte.
        const unsigned plain = unsigned(__builtin_ctz(special));
        p += plain;
        n += plain;
#endif
        const unsigned char c = *p;
        if (c == '"')
            break;
        if (c == '\\') {
            if (const char16_t simple = simpleEscape(p[1])) {
                m_text[n++] = simple;
                p += 2;
                continue;
            }
            char32_t unit = 0;
            if (p[1] != 'u' || !hex4(p + 2, unit))
                return decodeBySimdjson(raw, out);
            if (unit >= 0xd800 && unit <= 0xdbff) {
                char32_t low = 0;
                // A high surrogate needs a second escape right behind it: two escapes of six bytes
                // make the 12 skipped. The tests run left to right and stop at the first mismatch,
                // so a string that ends early is not read past its closing quote.
                if (p[6] != '\\' || p[7] != 'u' || !hex4(p + 8, low) || low < 0xdc00 || low > 0xdfff)
                    return decodeBySimdjson(raw, out);
                m_text[n++] = char16_t(unit);
                m_text[n++] = char16_t(low);
                p += 12;
                continue;
            }
            if (unit >= 0xdc00 && unit <= 0xdfff)
                return decodeBySimdjson(raw, out);
            m_text[n++] = char16_t(unit);
            p += 6;
            continue;
        }
        // Reached by builds without SSE2; the block step above has already taken plain ASCII.
        if (c < 0x80) {
            m_text[n++] = c;
            ++p;
            continue;
        }
        // A UTF-8 sequence; the parser has checked it is a well-formed one.
        if (c < 0xe0) {
            // The bytes C3 A9 give (3 << 6) | 0x29 = 0xe9.
            m_text[n++] = char16_t(((c & 0x1f) << 6) | (p[1] & 0x3f));
            p += 2;
        } else if (c < 0xf0) {
            m_text[n++] = char16_t(((c & 0x0f) << 12) | ((p[1] & 0x3f) << 6) | (p[2] & 0x3f));
            p += 3;
        } else {
            const char32_t point = (char32_t(c & 0x07) << 18) | (char32_t(p[1] & 0x3f) << 12)
                                   | (char32_t(p[2] & 0x3f) << 6) | char32_t(p[3] & 0x3f);
            // The bytes F0 9F 98 80 give the point 0x1f600; less 0x10000 that is 0xf600, which
            // splits into 0xd83d and 0xde00.
            m_text[n++] = char16_t(0xd800 + ((point - 0x10000) >> 10));
            m_text[n++] = char16_t(0xdc00 + ((point - 0x10000) & 0x3ff));
            p += 4;
        }
    }
    out = QString(reinterpret_cast<const QChar *>(m_text.data()), qsizetype(n));
    return true;
}

bool JsonTextDecoder::decodeBySimdjson(const char *raw, QString &out)
{
    size_t length = 0;
    // Steps over a backslash and the byte after it together, so an escaped quote does not end the
    // count.
    while (raw[length] != '"')
        length += raw[length] == '\\' ? 2 : 1;
    // Unescaped text is never longer than the escaped one; the unescaper writes in blocks.
    m_bytes.resize(length + 2 * simdjson::SIMDJSON_PADDING);
    if (!m_unescaper
        && simdjson::get_active_implementation()->create_dom_parser_implementation(0, 1, m_unescaper)
               != simdjson::SUCCESS)
        return false;
    const uint8_t *end =
        m_unescaper->parse_string(reinterpret_cast<const uint8_t *>(raw), reinterpret_cast<uint8_t *>(m_bytes.data()));
    // No end pointer means the string could not be unescaped; out keeps its former value.
    if (!end)
        return false;
    out = QString::fromUtf8(m_bytes.data(), qsizetype(end - reinterpret_cast<const uint8_t *>(m_bytes.data())));
    return true;
}

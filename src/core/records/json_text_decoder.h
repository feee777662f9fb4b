#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace simdjson::internal {
class dom_parser_implementation;
}

// Turns a JSON string as it stands in the bytes (escapes and all) into a QString in
// one pass, without the UTF-8 copy a parser makes first. The result, or the refusal,
// is the parser's: escapes other than the everyday ones (bad hex digits, unpaired
// surrogates) are left to simdjson's own unescaping.
//
// The bytes must come from a document simdjson has indexed (its UTF-8 checked), and
// SIMDJSON_PADDING readable bytes must follow the document. One decoder per thread.
class JsonTextDecoder {
public:
    JsonTextDecoder();
    ~JsonTextDecoder();
    JsonTextDecoder(const JsonTextDecoder &) = delete;
    JsonTextDecoder &operator=(const JsonTextDecoder &) = delete;

    // raw points just after the opening quote. False when the string is not valid JSON.
    bool decode(const char *raw, QString &out);

private:
    bool decodeBySimdjson(const char *raw, QString &out);

    std::vector<char16_t> m_text; // grows to the longest string
    std::vector<char> m_bytes;    // only for decodeBySimdjson
    std::unique_ptr<simdjson::internal::dom_parser_implementation> m_unescaper;
};

#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A record factory met a value of the wrong type. Callers that build a list
// either drop the whole list or skip the one entry.
class RecordTypeError : public std::runtime_error {
public:
    RecordTypeError(std::string_view key, std::string_view expected);

    const std::string &key() const { return m_key; }

private:
    std::string m_key;
};

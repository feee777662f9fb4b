/*
 * Composes a message such as: record field "url" is not text.
 */
#include "records/record_type_error.h"

RecordTypeError::RecordTypeError(std::string_view key, std::string_view expected)
    : std::runtime_error("record field \"" + std::string(key) + "\" is not " + std::string(expected)), m_key(key)
{
}

/*
 * Builds a series id in one pass over the title, with a second, escaping pass when a "," or ":"
 * was kept.
 */
#include "repositories/m3u_series_id.h"

namespace {

bool isSeparator(char c)
{
    return c == ',' || c == ':';
}

// Only the rare title with a separator pays for this second pass.
std::string escaped(std::string_view plain)
{
    std::string out;
    out.reserve(plain.size() + 8);
    for (char c : plain) {
        switch (c) {
        case ',':
            out += "%2C";
            break;
        case ':':
            out += "%3A";
            break;
        case '%':
            out += "%25";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

void M3uSeriesId::assign(std::string_view title, std::string &id)
{
    // The title must not view this buffer, which is emptied before the title is read.
    id.clear();
    bool hasSeparator = false;
    for (char c : title) {
        if (c == ' ' || c == '-')
            continue;
        id.push_back(c);
        hasSeparator = hasSeparator || isSeparator(c);
    }
    // "A: 50%" becomes "A%3A50%25", while "50%" alone stays "50%".
    if (hasSeparator)
        id = escaped(id);
}

#pragma once

#include "records/stream_headers.h"

#include <string_view>

// Where one M3U entry names request headers for its stream: views into the playlist,
// empty where it names none.
struct M3uHeaderSources {
    std::string_view attributeAgent;    // user-agent="..." or http-user-agent="..." on "#EXTINF"
    std::string_view attributeReferrer; // http-referrer="..."
    std::string_view optionAgent;       // "#EXTVLCOPT:http-user-agent=..."
    std::string_view optionReferrer;    // "#EXTVLCOPT:http-referrer=..."
    std::string_view addressPart;       // after the "|" of the address: "User-Agent=X&Referer=Y"

    bool empty() const
    {
        return attributeAgent.empty() && attributeReferrer.empty() && optionAgent.empty() && optionReferrer.empty()
               && addressPart.empty();
    }
    bool operator==(const M3uHeaderSources &) const = default;
};

// The headers an entry's stream is requested with, from what its lines say. The address's
// own part wins over an option line, which wins over an attribute. Option values may be
// quoted. The address part is "Name=value" pairs joined by "&", percent-encoded;
// "User-Agent" and "Referer" (also "Referrer", and the option lines' names) fill those
// two, any other name is sent as it is, except the few the engine writes itself (Host,
// Range, Connection, Content-Length, Transfer-Encoding): the part names headers, never
// another address.
// Playlist text is outside input: a header whose name is no HTTP token or whose value holds
// a control character (a CR or LF would start a header of its own) is dropped.
class M3uStreamHeaders {
public:
    // Null when nothing usable is left.
    static StreamHeadersPtr read(const M3uHeaderSources &sources);
};

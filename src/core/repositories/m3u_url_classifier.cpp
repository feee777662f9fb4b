#include "repositories/m3u_url_classifier.h"

#include <array>
#include <optional>

namespace {

using Bytes = std::string_view;

bool contains(Bytes haystack, Bytes needle)
{
    return haystack.find(needle) != Bytes::npos;
}

// Path, query and fragment: everything after the host. The whole text when it
// names no host.
Bytes afterHost(Bytes url)
{
    const size_t scheme = url.find("://");
    if (scheme == Bytes::npos)
        return url;
    const size_t end = url.find_first_of("/?#", scheme + 3);
    return end == Bytes::npos ? Bytes{} : url.substr(end);
}

// An Xtream stream id: digits, then an optional extension ("123", "123.ts").
bool isStreamId(Bytes segment)
{
    const Bytes number = segment.substr(0, segment.find('.'));
    if (number.empty())
        return false;
    for (char c : number) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

bool isXtreamKind(Bytes segment)
{
    return segment == "live" || segment == "movie" || segment == "series";
}

// A first segment that names a kind is no user name, so "/vod/films/12.mp4" stays
// a path.
bool namesAKind(Bytes segment)
{
    return isXtreamKind(segment) || segment == "movies" || segment == "vod";
}

// [begin, end) of "USER/PASS" in an Xtream stream path, or nothing.
struct Span {
    size_t begin;
    size_t end;
};

std::optional<Span> accountSegments(Bytes path)
{
    if (!path.starts_with('/'))
        return std::nullopt;
    std::array<size_t, 4> starts{}; // first byte of each segment
    size_t count = 0;
    for (size_t slash = 0; slash != Bytes::npos; slash = path.find('/', slash + 1)) {
        if (count == starts.size())
            return std::nullopt;
        starts[count++] = slash + 1;
    }
    const auto segment = [&](size_t i) {
        const size_t end = i + 1 < count ? starts[i + 1] - 1 : path.size();
        return path.substr(starts[i], end - starts[i]);
    };
    if (!isStreamId(segment(count - 1)))
        return std::nullopt;
    if (count == 4 && isXtreamKind(segment(0)))
        return Span{starts[1], starts[3] - 1};
    if (count == 3 && !namesAKind(segment(0)))
        return Span{starts[0], starts[2] - 1};
    return std::nullopt;
}

} // namespace

M3uUrlClassifier::Kind M3uUrlClassifier::classify(Bytes url)
{
    const Bytes rest = afterHost(url);
    // Without the account the two pieces meet at a "/", which no marker straddles.
    std::array<Bytes, 2> pieces{rest, Bytes{}};
    if (const std::optional<Span> account = accountSegments(rest.substr(0, rest.find_first_of("?#")))) {
        pieces = {rest.substr(0, account->begin), rest.substr(account->end)};
    }
    const auto any = [&](auto &&matches) { return matches(pieces[0]) || matches(pieces[1]); };
    // "/movies" and "==movie==" are covered by "/movie" and "=movie".
    if (any([](Bytes p) { return contains(p, "/movie") || contains(p, "vod") || contains(p, "=movie"); }))
        return Kind::movie;
    if (any([](Bytes p) { return contains(p, "/series/"); }))
        return Kind::episode;
    return Kind::channel;
}

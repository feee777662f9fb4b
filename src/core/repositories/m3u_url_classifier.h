#pragma once

#include <string_view>

// What an M3U entry is, read from markers in its stream URL: "/movie" (also
// "/movies"), "vod" or "=movie" make a movie, else "/series/" a series episode,
// else it is a live channel.
//
// The markers count only where the provider puts them: in the path, query and
// fragment. The host ("vod.example.net") and the account's own user name and
// password segments of an Xtream stream path ("/live/USER/PASS/1.ts",
// "/series/USER/PASS/1.mp4", live's short form "/USER/PASS/1") name no kind.
// Matching is case-sensitive.
class M3uUrlClassifier {
public:
    enum class Kind { movie, episode, channel };

    static Kind classify(std::string_view url);
};

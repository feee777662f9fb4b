/*
 * Runs M3uUrlClassifier::classify over a table of stream URLs and compares each result with the
 * expected kind: movie, episode or channel. The rows pair URLs that look alike but differ in where
 * the marker word stands, since a word such as "movie" counts in a path or query but not in a
 * host, user name or password. Channel is the answer when no marker counts, so a change to the
 * marker rules shows up as a row that flips to or from it.
 */
#include "repositories/m3u_url_classifier.h"

#include <gtest/gtest.h>

namespace {

using Kind = M3uUrlClassifier::Kind;

TEST(M3uUrlClassifier, MarkersCountInThePathAndQueryOnly)
{
    // Rows that share a word belong together: "/live/user/avod=movie/56.ts" stays a channel
    // because the marker sits in the password segment, while "avod=1" in a query makes a movie.
    // Loosening the rule for one row can break its counterpart.
    const struct {
        const char *url;
        Kind expected;
    } cases[] = {
        // Xtream panels' three forms, and live's short one.
        {"http://h:8080/movie/user/pass/12.mkv", Kind::movie},
        {"http://h:8080/series/user/pass/34.mp4", Kind::episode},
        {"http://h:8080/live/user/pass/56.ts", Kind::channel},
        {"http://h:8080/user/pass/56", Kind::channel},
        // ... with the marker in the host, user name or password.
        {"http://vod.example.net:8080/live/user/pass/56.ts", Kind::channel},
        {"http://vod.example.net:8080/series/user/pass/34.mp4", Kind::episode},
        {"http://movie.example.net/user/pass/56", Kind::channel},
        {"http://h/live/vodafone/pass/56.m3u8", Kind::channel},
        {"http://h/series/movieman/pass/34.mp4", Kind::episode},
        {"http://h/live/user/avod=movie/56.ts", Kind::channel},
        {"http://h/vodafone/pass/56", Kind::channel},
        {"http://h/user/x/movie/56.ts", Kind::movie}, // four segments without a kind: no account
        {"http://user:vodpass@h/live/ch.m3u8", Kind::channel},
        {"http://vod.example.net", Kind::channel},
        // Markers where providers put them.
        {"http://h/vod/films/12.mp4", Kind::movie}, // a kind, not a user name
        {"http://h/movies/films/12.mp4", Kind::movie},
        {"http://h/play?type=movie&id=3", Kind::movie},
        {"http://h/play?kind==movie==", Kind::movie},
        {"http://h/play#vod", Kind::movie},
        {"http://h/series/show/1.mp4", Kind::episode},
        {"http://h/series", Kind::channel},
        // Taken from real playlists.
        {"https://vod.tuva.ru/kinotv/index.m3u8", Kind::channel},
        {"https://moviesphere-roku.amagi.tv/playlist.m3u8", Kind::channel},
        {"https://adultswim-vodlive.cdn.turner.com/live/rick-and-morty/stream.m3u8", Kind::channel},
        {"https://vod.streams.ovh:3528/stream/play.m3u8", Kind::channel},
        {"http://api.toonamiaftermath.com:3000/movies/playlist.m3u8", Kind::movie},
        {"https://cdn.adyadigitalteknologi.com:8090/vod/relay.m3u8", Kind::movie},
        {"https://live.antennasudwebtv.it:9443/hls/vod.m3u8", Kind::movie},
        {"http://tv3.streampulse.eu:1935/tilesport/movie2/playlist.m3u8", Kind::movie},
        {"https://stream.ads.ottera.tv/playlist.m3u8?network_id=53&avod=1&coppa=0", Kind::movie},
        {"http://iptvcodes.blogspot.com@62.113.210.250/medienasa-live/ok-dessau_high/hasbahca.m3u8", Kind::channel},
        {"http://primestreams.tv:826/live/mookie22/49aV7nBsK4/119515.m3u8", Kind::channel},
        {"http://bazarhd.online:80/307210113151/307210113151/80392", Kind::channel},
        {"http://163.172.39.215:25461/live/line/C4@!a3a1@!w72A/60.m3u8", Kind::channel},
    };
    // EXPECT_EQ does not stop at a failure, so one run reports all the rows that break, and the
    // streamed URL tells which ones.
    for (const auto &c : cases)
        EXPECT_EQ(M3uUrlClassifier::classify(c.url), c.expected) << c.url;
}

} // namespace

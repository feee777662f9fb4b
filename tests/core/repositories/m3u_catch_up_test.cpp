// The archive address of a past programme for each catch-up type an M3U entry may
// name, with the source's placeholders filled.
#include "repositories/m3u_catch_up.h"

#include <gtest/gtest.h>

namespace {

// 2026-12-15 20:30:00 UTC, one hour long; now two hours later.
constexpr qint64 kStart = 1797366600;
constexpr qint64 kStop = kStart + 3600;
constexpr qint64 kNow = kStart + 7200;

TEST(M3uCatchUpUrl, EachType)
{
    struct Case {
        const char *type;
        const char *source;
        const char *stream;
        const char *expected;
    };
    const Case cases[] = {
        {"default", "http://arc.example/ch1?from={utc}&to={utcend}", "http://live.example/ch1.ts",
         "http://arc.example/ch1?from=1797366600&to=1797370200"},
        {"default", "http://arc.example/{Y}/{m}/{d}/{H}-{M}-{S}.ts?d={duration:60}", "http://live.example/ch1.ts",
         "http://arc.example/2026/12/15/20-30-00.ts?d=60"},
        {"append", "?start=${start}&duration={duration}&off={offset}", "http://live.example/ch1.m3u8",
         "http://live.example/ch1.m3u8?start=1797366600&duration=3600&off=7200"},
        {"append", "&lutc={lutc}&ts=${timestamp}", "http://live.example/ch1.m3u8?token=a",
         "http://live.example/ch1.m3u8?token=a&lutc=1797373800&ts=1797373800"},
        {"shift", "", "http://live.example/ch1.m3u8", "http://live.example/ch1.m3u8?utc=1797366600&lutc=1797373800"},
        {"shift", "", "http://live.example/ch1.m3u8?token=a",
         "http://live.example/ch1.m3u8?token=a&utc=1797366600&lutc=1797373800"},
        {"flussonic", "", "http://fs.example/ch1/index.m3u8?token=a",
         "http://fs.example/ch1/index-1797366600-3600.m3u8?token=a"},
        {"fs", "", "http://fs.example/ch1/video.m3u8", "http://fs.example/ch1/video-1797366600-3600.m3u8"},
        {"flussonic", "", "http://fs.example/ch1/mpegts", "http://fs.example/ch1/timeshift_abs-1797366600.ts"},
        {"xc", "", "http://xc.example:8080/live/user/pass/42.m3u8",
         "http://xc.example:8080/timeshift/user/pass/60/2026-12-15:20-30/42.ts"},
        {"xc", "", "http://xc.example:8080/user/pass/42",
         "http://xc.example:8080/timeshift/user/pass/60/2026-12-15:20-30/42.ts"},
        {"xc", "", "http://xc.example:8080/playlist.m3u8", ""}, // not an Xtream stream
        {"default", "", "http://live.example/ch1.ts", ""},      // no template
        {"vod", "x", "http://live.example/ch1.ts", ""},         // unknown type
    };
    for (const Case &c : cases) {
        const CatchUpSource catchUp{QString::fromLatin1(c.type), QString::fromLatin1(c.source), 3};
        EXPECT_EQ(M3uCatchUpUrl::build(catchUp, QString::fromLatin1(c.stream), kStart, kStop, kNow),
                  QString::fromLatin1(c.expected))
            << c.type << " " << c.source << " " << c.stream;
    }
}

} // namespace

/*
 * Checks how StreamMedia::of builds a MediaItem from a stream address, the entry's optional
 * headers and the playlist's agent. A table pairs entry headers with the header map expected, and
 * one loop runs each row with the same address and agent. Whole maps are compared, so an extra
 * header fails a row just as a missing one does.
 */
#include "playback/stream_media.h"

#include <gtest/gtest.h>

namespace {

TEST(StreamMedia, TheEntrysHeadersGoWithItsStream)
{
    const QString url = QStringLiteral("http://h/movie/1.mkv");
    const QString playlistAgent = QStringLiteral("Playlist Agent");
    // Sets the agent and the referrer and leaves the other headers empty. An empty string means
    // the entry gives no value: with entry("", ...) the playlist agent stays in the expected map.
    const auto entry = [](const char *agent, const char *referrer) {
        return std::make_shared<const StreamHeaders>(StreamHeaders{agent, referrer});
    };
    const struct {
        const char *name;
        StreamHeadersPtr entry;
        QMap<QString, QString> expected;
    } cases[] = {
        {"none: the playlist agent only", nullptr, {{"http-user-agent", "Playlist Agent"}}},
        {"the entry's agent overrides", entry("Entry/1", ""), {{"http-user-agent", "Entry/1"}}},
        {"a referrer is added",
         entry("", "https://ref.example/"),
         {{"http-user-agent", "Playlist Agent"}, {"Referer", "https://ref.example/"}}},
        {"both",
         entry("Entry/1", "https://ref.example/"),
         {{"http-user-agent", "Entry/1"}, {"Referer", "https://ref.example/"}}},
        {"other headers go along",
         std::make_shared<const StreamHeaders>(
             StreamHeaders{"", "", {{"Origin", "https://site.example"}, {"Cookie", "k=v"}}}),
         {{"http-user-agent", "Playlist Agent"}, {"Origin", "https://site.example"}, {"Cookie", "k=v"}}},
        {"another header never replaces the agent or the referrer",
         std::make_shared<const StreamHeaders>(
             StreamHeaders{"", "https://ref.example/", {{"http-user-agent", "Other"}, {"Referer", "http://other/"}}}),
         {{"http-user-agent", "Playlist Agent"}, {"Referer", "https://ref.example/"}}},
    };
    for (const auto &c : cases) {
        const MediaItem media = StreamMedia::of(url, c.entry, playlistAgent);
        EXPECT_EQ(media.url, url) << c.name;
        EXPECT_EQ(media.httpHeaders, c.expected) << c.name;
    }
}

} // namespace

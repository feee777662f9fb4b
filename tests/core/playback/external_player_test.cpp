// Another player on this machine: which program is which, the argument list each gets for
// a stream with its headers, and a real, detached start of a stand-in that records them.
#include "playback/external_player.h"
#include "support/stand_in_player.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// The header values hold commas, quotes, semicolons, spaces and ampersands, so an argument list
// that joined or split header text at such characters would no longer match the expected one.
MediaItem streamWithHeaders()
{
    MediaItem media = MediaItem::stream(QStringLiteral("http://127.0.0.1:8471/movie/demo/demo/12.mkv"),
                                        QStringLiteral("Norvel/1.0 (Linux), with comma"),
                                        QStringLiteral("http://portal.test/page?a=1&b=2"));
    // Origin goes in before Cookie, yet the mpv arguments expected below name Cookie first: the
    // headers come out in key order, not in the order they were added.
    media.httpHeaders.insert(QStringLiteral("Origin"), QStringLiteral("http://portal.test"));
    media.httpHeaders.insert(QStringLiteral("Cookie"), QStringLiteral("k=v; other=\"x, y\""));
    return media;
}

// The whole file name decides, not a part of it or of the folder: "cvlc" counts as VLC, while
// "mpv-wrapper" and a "player" inside a folder named mpv are Other. An empty path is Other too.
TEST(ExternalPlayer, KnowsMpvAndVlcByTheirFileNames)
{
    const struct {
        const char *program;
        ExternalPlayer::Kind kind;
    } cases[] = {
        {"/usr/bin/mpv", ExternalPlayer::Kind::Mpv},
        {"mpv", ExternalPlayer::Kind::Mpv},
        {"/usr/bin/vlc", ExternalPlayer::Kind::Vlc},
        {"/opt/vlc/bin/cvlc", ExternalPlayer::Kind::Vlc},
        {"/usr/local/bin/mpv-wrapper", ExternalPlayer::Kind::Other},
        {"/usr/bin/celluloid", ExternalPlayer::Kind::Other},
        {"/home/me/mpv/player", ExternalPlayer::Kind::Other},
        {"", ExternalPlayer::Kind::Other},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExternalPlayer::kindOf(QString::fromUtf8(c.program)), c.kind) << c.program;
}

TEST(ExternalPlayer, ArgumentsCarryTheHeadersAndTheTitleInEachPlayersOwnWay)
{
    // Quotes, a command substitution, a semicolon and backticks must all reach the player
    // unchanged, inside one argument.
    const QString title = QStringLiteral("Film: \"One\" $(touch x); `id` & more");
    const MediaItem full = streamWithHeaders();
    // Without headers and title no option remains: VLC gets the address alone, mpv the address
    // after its "--".
    const MediaItem bare{QStringLiteral("http://127.0.0.1:8471/live/demo/demo/1.ts"), {}};
    const struct {
        const char *program;
        MediaItem media;
        QString title;
        // Compared as a whole, so order counts. mpv takes its options first and the address after
        // "--"; VLC takes the address first, because its ":" options belong to the item before
        // them. VLC's list carries the agent and referrer but not Origin or Cookie, and an Other
        // player gets the bare address.
        QStringList arguments;
    } cases[] = {
        {"/usr/bin/mpv",
         full,
         title,
         {"--force-media-title=" + title, "--user-agent=Norvel/1.0 (Linux), with comma",
          "--referrer=http://portal.test/page?a=1&b=2", "--http-header-fields-append=Cookie: k=v; other=\"x, y\"",
          "--http-header-fields-append=Origin: http://portal.test", "--", full.url}},
        {"/usr/bin/vlc",
         full,
         title,
         {full.url, ":http-user-agent=Norvel/1.0 (Linux), with comma", ":http-referrer=http://portal.test/page?a=1&b=2",
          ":meta-title=" + title}},
        {"/usr/bin/cvlc", bare, QString(), {bare.url}},
        {"mpv", bare, QString(), {"--", bare.url}},
        {"/usr/bin/celluloid", full, title, {full.url}},
        // Nothing to play, or an address that would pass for an option: nothing is started.
        {"/usr/bin/mpv", MediaItem{QString(), {}}, title, {}},
        {"/usr/bin/vlc", MediaItem{QStringLiteral("--play-and-exit"), {}}, title, {}},
        {"/usr/bin/celluloid", MediaItem{QStringLiteral("-x"), {}}, title, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExternalPlayer(QString::fromUtf8(c.program)).arguments(c.media, c.title), c.arguments)
            << c.program << ' ' << c.media.url.toStdString();
}

TEST(ExternalPlayer, StartsDetachedWithTheArgumentsAsTheyAreWithoutAShell)
{
    StandInPlayer mpv(QStringLiteral("mpv"));
    const MediaItem media = streamWithHeaders();
    const QString title = QStringLiteral("News; touch %1/pwned $(touch %1/pwned2) 'q' \"dq\" \\ ü").arg(mpv.folder());
    const ExternalPlayer player(mpv.program());
    ASSERT_TRUE(player.start(media, title));
    EXPECT_EQ(mpv.argumentLine(5000), StandInPlayer::lineOf(player.arguments(media, title)));
    EXPECT_FALSE(QFile::exists(mpv.folder() + "/pwned"));
    EXPECT_FALSE(QFile::exists(mpv.folder() + "/pwned2"));
}

// Three ways to fail: a path with no program, no program at all, and a working program with an
// address that starts like an option.
TEST(ExternalPlayer, AProgramThatCannotStartSaysSo)
{
    const MediaItem media = streamWithHeaders();
    EXPECT_FALSE(ExternalPlayer(QDir::temp().filePath("no-such-player-here/mpv")).start(media, "x"));
    EXPECT_FALSE(ExternalPlayer(QString()).start(media, "x"));
    StandInPlayer mpv(QStringLiteral("mpv"));
    EXPECT_FALSE(ExternalPlayer(mpv.program()).start(MediaItem{QStringLiteral("-v"), {}}, "x"))
        << "an address that would pass for an option";
    // Gives a program started by mistake time to record itself; checked at once, started() could
    // be false merely because it was too early.
    QTest::qWait(200);
    EXPECT_FALSE(mpv.started());
}

TEST(ExternalPlayer, MpvIsOfferedBeforeVlcWhereTheSearchPathHasThem)
{
    StandInPlayer mpv(QStringLiteral("mpv"));
    StandInPlayer vlc(QStringLiteral("vlc"));
    {
        // VLC's folder comes first on the path and mpv is still listed first, so the preference
        // decides and not the path. The braces end each override before the next one is made.
        const SearchPathOverride path(vlc.folder() + ':' + mpv.folder(), true);
        EXPECT_EQ(ExternalPlayer::installed(), (QStringList{mpv.program(), vlc.program()}));
    }
    {
        const SearchPathOverride path(vlc.folder(), true);
        EXPECT_EQ(ExternalPlayer::installed(), QStringList{vlc.program()});
    }
    {
        const SearchPathOverride path(QDir::temp().filePath("no-such-folder-here"), true);
        EXPECT_EQ(ExternalPlayer::installed(), QStringList{});
    }
}

} // namespace

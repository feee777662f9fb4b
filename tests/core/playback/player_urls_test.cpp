// Stream and catch-up URLs of the selected provider, and the streams of catalogue records.
#include "records/channel_model.h"
#include "records/content_model.h"
#include "records/episod_model.h"
#include "records/program_model.h"
#include "repositories/player_repository.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QCoroTask>

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The core store stays closed unless a test opens it, so the URLs use the default stream format.
// Each member is built from the one above it, which fixes their order.
struct PlayerUrls : ::testing::Test {
    QTemporaryDir dir;
    StorageRepository storage{dir.path()};
    PlayerRepository player{storage};

    void SetUp() override { provider("demo", "secret"); }

    // Replaces the whole account, so a test can call it again to change credentials or clock
    // offset on the same player.
    void provider(const char *user, const char *password, qint64 offset = 0)
    {
        ProviderAccount account;
        account.serverUrl = QStringLiteral("http://tv.example:8080");
        account.username = QString::fromUtf8(user);
        account.password = QString::fromUtf8(password);
        account.timeOffset = offset;
        player.setAccount(account);
    }

    // Programme times are Unix seconds held as decimal text, hence the conversion.
    static ProgramModel programme(qint64 start, qint64 stop)
    {
        ProgramModel program;
        program.startTimestamp = QString::number(start);
        program.stopTimestamp = QString::number(stop);
        return program;
    }
};

// A live URL ends in .ts whatever extension the record has, even none; movies and episodes keep
// their own.
TEST_F(PlayerUrls, StreamUrlPerKind)
{
    const struct {
        const char *kind, *id, *extension, *url;
    } cases[] = {
        {"live", "1001", "ts", "http://tv.example:8080/live/demo/secret/1001.ts"},
        {"live", "1001", "m3u8", "http://tv.example:8080/live/demo/secret/1001.ts"},
        {"live", "1001", "", "http://tv.example:8080/live/demo/secret/1001.ts"},
        {"movie", "77", "mkv", "http://tv.example:8080/movie/demo/secret/77.mkv"},
        {"series", "5003", "mp4", "http://tv.example:8080/series/demo/secret/5003.mp4"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(
            player.getPlayUrl(QString::fromLatin1(c.kind), QString::fromLatin1(c.id), QString::fromLatin1(c.extension)),
            QString::fromLatin1(c.url))
            << c.kind << " " << c.extension;
    }
}

TEST_F(PlayerUrls, LiveStreamsFollowTheChosenFormat)
{
    // The format is a stored setting, so this test needs the open store that the fixture leaves
    // out.
    QCoro::waitFor(storage.initCoreStorage());
    const struct {
        const char *format, *url;
    } cases[] = {
        {"", "http://tv.example:8080/live/demo/secret/1001.ts"},
        {"0", "http://tv.example:8080/live/demo/secret/1001.ts"},
        {"1", "http://tv.example:8080/live/demo/secret/1001.ts"},
        {"2", "http://tv.example:8080/live/demo/secret/1001.m3u8"},
    };
    for (const auto &c : cases) {
        // Neither the player nor its account is renewed after the save, so the setting has to be
        // read anew for each URL. Only "2" switches to .m3u8; an empty value, "0" and "1" all give
        // .ts.
        storage.saveCoreData(StorageKeys::streamFormat, QString::fromLatin1(c.format));
        EXPECT_EQ(player.getPlayUrl(QStringLiteral("live"), QStringLiteral("1001"), QStringLiteral("ts")),
                  QString::fromLatin1(c.url))
            << "format " << c.format;
        EXPECT_EQ(player.getPlayUrl(QStringLiteral("movie"), QStringLiteral("7"), QStringLiteral("mkv")),
                  "http://tv.example:8080/movie/demo/secret/7.mkv")
            << "only live streams follow it";
    }
}

// The same encoded text must serve in a path and in a query. An unencoded "/" in a password would
// add a path segment, and an unencoded "&" in a name would begin a new query parameter. A percent
// sign is encoded as well, so "50%+1#" becomes "50%25%2B1%23".
TEST_F(PlayerUrls, CredentialsAreEncodedWhereverTheyGo)
{
    const struct {
        const char *user, *password, *userText, *passwordText;
    } cases[] = {
        {"demo", "demo", "demo", "demo"},
        {"a&b", "p/q", "a%26b", "p%2Fq"},
        {"john smith", "50%+1#", "john%20smith", "50%25%2B1%23"},
        {"", "", "", ""},
    };
    for (const auto &c : cases) {
        provider(c.user, c.password);
        const QString user = QString::fromLatin1(c.userText);
        const QString password = QString::fromLatin1(c.passwordText);
        EXPECT_EQ(player.getPlayUrl(QStringLiteral("movie"), QStringLiteral("9"), QStringLiteral("mp4")),
                  "http://tv.example:8080/movie/" + user + "/" + password + "/9.mp4");
        // Keeps the text up to the second "&", that is the address with user name and password;
        // the stream, start and duration after it don't matter here.
        EXPECT_EQ(player.getProgramPlayUrl(QStringLiteral("9"), programme(0, 0)).section(u'&', 0, 1),
                  "http://tv.example:8080/streaming/timeshift.php?username=" + user + "&password=" + password);
    }
}

TEST_F(PlayerUrls, CatchUpStartsOnTheProviderClockAndLastsWholeMinutes)
{
    // The offset is taken off the programme's start before it is written as a date: 20:00 local
    // time plus 3600 s comes out as 20-00 again. As the start is built from local time, the
    // expected text is the same in every time zone.
    provider("demo", "demo", 3600);
    // The provider's wall clock is an hour behind the device's.
    const qint64 start = QDateTime(QDate(2024, 3, 5), QTime(20, 0)).toSecsSinceEpoch() + 3600;
    const struct {
        qint64 length;
        const char *duration;
    } cases[] = {{90 * 60 + 59, "90"}, {0, "0"}, {59, "0"}, {3600, "60"}};
    // Seconds are cut off, not rounded: 90 × 60 + 59 = 5459 s gives 90 minutes, and 59 s gives 0.
    for (const auto &c : cases) {
        EXPECT_EQ(player.getProgramPlayUrl(QStringLiteral("1001"), programme(start, start + c.length)),
                  "http://tv.example:8080/streaming/timeshift.php?username=demo&password=demo&stream=1001"
                  "&start=2024-03-05:20-00&duration="
                      + QString::fromLatin1(c.duration))
            << c.length;
    }
}

// A record's stream: the account's address for Xtream, the entry's own for M3U, with the
// entry's headers and the playlist's agent either way.
TEST_F(PlayerUrls, ARecordsStreamIsItsAddressWithItsHeaders)
{
    // Only the movie gets these headers. The episode and the channel have none, which shows what
    // is sent when the playlist's agent is all there is.
    const auto headers = std::make_shared<const StreamHeaders>(
        StreamHeaders{QStringLiteral("Entry/2.0"), QStringLiteral("http://ref.test/"), {{"Origin", "http://o.test"}}});
    ContentModel movie;
    movie.id = QStringLiteral("77");
    movie.extension = QStringLiteral("mkv");
    movie.m3uUrl = Utf8Text(QStringLiteral("http://m3u.test/movie.mkv"));
    movie.streamHeaders = headers;
    EpisodModel episode;
    episode.id = QStringLiteral("5003");
    episode.extension = QStringLiteral("mp4");
    episode.m3uUrl = Utf8Text(QStringLiteral("http://m3u.test/episode.mp4"));
    ChannelModel channel;
    channel.id = QStringLiteral("1001");
    // Has no effect on either address: the Xtream one ends in .ts by the stream format, and the
    // M3U one is the entry's own, taken as it stands.
    channel.extension = QStringLiteral("m3u8");
    channel.m3uUrl = Utf8Text(QStringLiteral("http://m3u.test/live.m3u8"));
    // The entry's agent takes the place of the playlist's, so "Playlist/1.0" doesn't appear here.
    // Agent and referrer become headers under these two keys, next to the entry's other headers.
    const QMap<QString, QString> entryHeaders{
        {"http-user-agent", "Entry/2.0"}, {"Referer", "http://ref.test/"}, {"Origin", "http://o.test"}};
    const QMap<QString, QString> playlistAgent{{"http-user-agent", "Playlist/1.0"}};
    // The same three records are used for both kinds of account: the flag changes the address
    // chosen, while the headers expected stay the same.
    for (const bool m3u : {false, true}) {
        ProviderAccount account;
        account.serverUrl = QStringLiteral("http://tv.example:8080");
        account.username = QStringLiteral("demo");
        account.password = QStringLiteral("secret");
        account.userAgent = QStringLiteral("Playlist/1.0");
        account.isM3uPlaylist = m3u;
        player.setAccount(account);
        EXPECT_EQ(player.movieStream(movie),
                  (MediaItem{m3u ? "http://m3u.test/movie.mkv" : "http://tv.example:8080/movie/demo/secret/77.mkv",
                             entryHeaders}));
        EXPECT_EQ(player.episodeStream(episode),
                  (MediaItem{m3u ? "http://m3u.test/episode.mp4" : "http://tv.example:8080/series/demo/secret/5003.mp4",
                             playlistAgent}));
        EXPECT_EQ(player.liveStream(channel),
                  (MediaItem{m3u ? "http://m3u.test/live.m3u8" : "http://tv.example:8080/live/demo/secret/1001.ts",
                             playlistAgent}))
            << "a live channel follows the stream format (MPEG-TS by default)";
    }
}

} // namespace

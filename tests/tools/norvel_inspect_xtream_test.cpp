// norvel-inspect xtream, against the stand-in provider and against its answers saved to a folder.
#include "support/provider_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "inspect_run.h"

#include <gtest/gtest.h>

namespace {

// Compares what the xtream command prints with what the same local provider answers when asked
// directly. The six action names serve twice: as requests to the panel and as the file names under
// which answers are saved for the --cache run. One provider is shared by the whole suite, and
// raw() supplies the expected values from it, so the tests need no fixed knowledge of its
// categories or titles. Refused input is checked by exit code alone.
const char *const kActions[] = {"get_vod_categories", "get_series_categories", "get_live_categories", "get_vod_streams",
                                "get_series",         "get_live_streams"};

struct NorvelInspectXtream : ::testing::Test {
    static inline std::unique_ptr<ProviderFixture> provider;

    static void SetUpTestSuite()
    {
        provider = std::make_unique<ProviderFixture>(QStringList{"--live", "4", "--movies", "6", "--series", "3"});
        // Dropping the provider on a failed start turns into a fatal failure in SetUp, so no test
        // body runs with a null pointer.
        if (!provider->start())
            provider.reset();
    }
    static void TearDownTestSuite() { provider.reset(); }
    void SetUp() override { ASSERT_TRUE(provider) << "norvel-provider did not start"; }

    static QJsonArray raw(const char *action)
    {
        // An answer that is not a JSON array becomes an empty one, so a failing request shows up
        // as a wrong size in the caller and not as an error here.
        return provider->get(ProviderFixture::apiPath(QString::fromLatin1(action))).json().array();
    }
};

TEST_F(NorvelInspectXtream, PrintsListSizesTimesAndMemory)
{
    const ToolRun run = inspect({"xtream", provider->baseUrl() + ProviderFixture::apiPath()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString out = QString::fromUtf8(run.out);
    // Category lists hold three virtual entries ahead of the panel's own, hence 3 plus the raw
    // size. The other sizes are the counts the provider was started with.
    const struct {
        const char *line;
        qsizetype size;
    } expected[] = {
        {"movie_categories", 3 + raw("get_vod_categories").size()},
        {"series_categories", 3 + raw("get_series_categories").size()},
        {"channel_categories", 3 + raw("get_live_categories").size()},
        {"movies", 6},
        {"series", 3},
        {"channels", 4},
    };
    for (const auto &e : expected) {
        // A row is the list's name, its size and a decimal number, as in "movies   6   12.3". The
        // last number varies from run to run, so only its form is matched.
        const QRegularExpression row(QStringLiteral("^%1 +%2 +[0-9.]+$").arg(QLatin1String(e.line)).arg(e.size),
                                     QRegularExpression::MultilineOption);
        EXPECT_TRUE(row.match(out).hasMatch()) << e.line << "\n" << out.toStdString();
    }
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("peak memory: [0-9.]+ MB")))) << out.toStdString();
}

TEST_F(NorvelInspectXtream, SavedAnswersAsOneJsonObject)
{
    QTemporaryDir dir;
    for (const char *action : kActions) {
        // The file object lives for one pass of the loop; its destructor closes and flushes it, so
        // all six answers are on disk before the tool starts.
        QFile file(dir.filePath(QString::fromLatin1(action) + ".json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(provider->get(ProviderFixture::apiPath(QString::fromLatin1(action))).body);
    }
    const ToolRun run = inspect({"xtream", "--cache", dir.path(), "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonParseError error;
    const QJsonObject lists = QJsonDocument::fromJson(run.out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_EQ(lists.keys(), QStringList({"channel_categories", "channels", "movie_categories", "movies", "series",
                                         "series_categories"}));
    // Finding the memory line on standard error goes with the clean parse above: the summary must
    // not mix with the JSON.
    EXPECT_TRUE(run.err.contains("peak memory"));

    const QJsonArray categories = lists.value("movie_categories").toArray();
    ASSERT_EQ(categories.size(), 3 + raw("get_vod_categories").size());
    // The virtual categories come first, so index 0 is known whatever the panel lists.
    EXPECT_EQ(categories.at(0).toObject(), QJsonObject({{"id", "continue-watching"}, {"title", "Resume to Watch"}}));

    const QJsonArray movies = lists.value("movies").toArray();
    const QJsonArray rawMovies = raw("get_vod_streams");
    ASSERT_EQ(movies.size(), rawMovies.size());
    const QJsonObject movie = movies.at(0).toObject();
    const QJsonObject rawMovie = rawMovies.at(0).toObject();
    // Going through a variant turns a numeric stream_id into text; toString() on a JSON number
    // would give an empty string.
    EXPECT_EQ(movie.value("id").toString(), rawMovie.value("stream_id").toVariant().toString());
    EXPECT_EQ(movie.value("title").toString(), rawMovie.value("name").toString());
    EXPECT_EQ(movie.value("extension").toString(), rawMovie.value("container_extension").toString());
    // A missing member is undefined and fails, while an empty string passes: the keys must be
    // there even when the panel has no value for them.
    for (const char *key : {"categoryId", "icon", "m3uUrl", "rating", "added", "trailer"})
        EXPECT_TRUE(movie.value(key).isString()) << key;

    const QJsonArray channels = lists.value("channels").toArray();
    ASSERT_EQ(channels.size(), 4);
    EXPECT_TRUE(channels.at(0).toObject().value("tvArchive").isBool());
    EXPECT_EQ(lists.value("series").toArray().size(), 3);
}

TEST_F(NorvelInspectXtream, RefusesWhatItCannotRead)
{
    // Code 2 covers arguments that can be turned down as they stand: no source, --cache without a
    // folder, a scheme other than HTTP, an address without credentials. Code 1 is for a
    // well-formed source that yields no catalogue.
    const struct {
        QStringList args;
        int exitCode;
    } cases[] = {
        {{"xtream"}, 2},
        {{"xtream", "--cache"}, 2},
        {{"xtream", "ftp://127.0.0.1/x"}, 2},
        {{"xtream", "http://127.0.0.1:1/"}, 2},
        {{"xtream", "--cache", "/nonexistent/norvel"}, 1},
        // Wrong credentials: the panel answers, but with no catalogue.
        {{"xtream", provider->baseUrl() + ProviderFixture::apiPath({}, "demo", "wrong")}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        EXPECT_EQ(inspect(c.args).exitCode, c.exitCode);
    }
}

} // namespace

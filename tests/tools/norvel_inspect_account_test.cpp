// norvel-inspect account: the app's selection path on the stand-in provider's
// Xtream account and on its M3U playlist.
#include "support/provider_fixture.h"

#include "inspect_run.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct NorvelInspectAccount : ::testing::Test {
    static inline std::unique_ptr<ProviderFixture> provider;

    // A failed start drops the fixture again, so that a null provider is the one sign of failure
    // that SetUp has to look for.
    static void SetUpTestSuite()
    {
        provider = std::make_unique<ProviderFixture>(
            QStringList{"--live", "4", "--movies", "6", "--series", "3", "--exp-date", "1893455999"});
        if (!provider->start())
            provider.reset();
    }
    static void TearDownTestSuite() { provider.reset(); }
    // A fatal failure in SetUp makes gtest skip the test body, which is why the bodies and URL
    // helpers use provider without a null check.
    void SetUp() override { ASSERT_TRUE(provider) << "norvel-provider did not start"; }

    static QString xtreamUrl() { return provider->baseUrl() + "/get.php?username=demo&password=demo&type=m3u_plus"; }
    static QString m3uUrl() { return provider->baseUrl() + "/playlist.m3u"; }
};

TEST_F(NorvelInspectAccount, ReadsBothFormsToLoadedWithTheirSizes)
{
    const struct {
        QString url;
        const char *type;
    } cases[] = {{xtreamUrl(), "xtream"}, {m3uUrl(), "m3u"}};
    for (const auto &c : cases) {
        const ToolRun run = inspect({"account", c.url, "--json"});
        ASSERT_EQ(run.exitCode, 0) << c.type << ": " << run.err.toStdString();
        const QJsonObject report = QJsonDocument::fromJson(run.out).object();
        EXPECT_EQ(report["type"].toString(), c.type);
        EXPECT_EQ(report["status"].toString(), "LOADED");
        const QJsonObject sizes = report["sizes"].toObject();
        EXPECT_EQ(sizes["movies"].toInt(), 6) << c.type;
        EXPECT_EQ(sizes["series"].toInt(), 3) << c.type;
        EXPECT_EQ(sizes["channels"].toInt(), 4) << c.type;
        // At least the three virtual categories and one of the provider's.
        for (const char *key : {"movie_categories", "series_categories", "channel_categories"})
            EXPECT_GE(sizes[key].toInt(), 4) << c.type << " " << key;
        EXPECT_EQ(report["steps"].toArray().size(), 3) << c.type;
        // Expiry and time offset are asked of the Xtream form alone; the expiry must come back as
        // the very digits given to --exp-date.
        if (QLatin1String(c.type) == "xtream") {
            EXPECT_EQ(report["expire_at"].toString(), "1893455999");
            EXPECT_TRUE(report.contains("time_offset"));
        }
    }
}

TEST_F(NorvelInspectAccount, TextReportAndAKeptStore)
{
    QTemporaryDir data;
    const ToolRun run = inspect({"account", xtreamUrl(), "--data", data.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString out = QString::fromUtf8(run.out);
    EXPECT_TRUE(out.contains("read as: Xtream")) << out.toStdString();
    // Only the shape of the date is matched: 1893455999 is 2029-12-31 23:59:59 UTC, which is
    // already 2030 in zones further east.
    EXPECT_TRUE(out.contains(QRegularExpression("expires: \\d{4}-\\d\\d-\\d\\d"))) << out.toStdString();
    // With the multiline option ^ and $ hold at each line, so 6 has to be the whole value and 60
    // would not pass.
    EXPECT_TRUE(out.contains(QRegularExpression("^movies +: 6$", QRegularExpression::MultilineOption)));
    EXPECT_TRUE(out.contains("status: LOADED"));
    EXPECT_FALSE(QDir(data.path()).entryList(QDir::Files).isEmpty()) << "the store stays in --data";
}

TEST_F(NorvelInspectAccount, ANonPlaylistAddressLoadsNothingAndSaysSo)
{
    // Not Xtream (no credentials) and not an M3U text: the app shows empty lists.
    const ToolRun run = inspect({"account", provider->baseUrl() + "/images/live/1.png"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains("read as: M3U")) << run.out.toStdString();
    EXPECT_TRUE(QString::fromUtf8(run.out).contains(
        QRegularExpression("^channels +: 0$", QRegularExpression::MultilineOption)));
    EXPECT_TRUE(run.err.contains("nothing loaded")) << run.err.toStdString();
}

} // namespace

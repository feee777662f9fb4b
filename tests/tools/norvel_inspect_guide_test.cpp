// norvel-inspect guide, reading the stand-in provider's guide over HTTP as the app does,
// and saying why when there is no guide to read.
#include "support/provider_fixture.h"

#include "inspect_run.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Takes the guide command through a good address, a title search, a refused login and a file that
// does not exist. The title searched for is not fixed: it is gathered from the provider's own
// listings, so the search has a known answer whatever guide the provider makes up. The failing
// runs must exit with 1 and still print a "complete" line that carries the reason.
TEST(NorvelInspectGuide, ReadsAGuideFromItsAddress)
{
    ProviderFixture provider({"--live", "5", "--movies", "1", "--series", "1"});
    QString startError;
    ASSERT_TRUE(provider.start(&startError)) << startError.toStdString();
    const ToolRun run = inspect({"guide", provider.baseUrl() + "/xmltv.php?username=demo&password=demo"});
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("channels    5\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("complete    yes\n"));
    EXPECT_TRUE(run.out.contains("a channel's day"));
    EXPECT_TRUE(run.out.contains("the grid's window")) << run.out.toStdString();

    // The longest title the panel lists for one of its channels, found by its words.
    QString title;
    // The bound matches the 5 given to --live above, so each channel is asked for its listings
    // once.
    for (int number = 1; number <= 5; ++number) {
        const QJsonArray listings =
            provider.get(ProviderFixture::apiPath("get_simple_data_table&stream_id=" + provider.liveStreamIdAt(number)))
                .json()
                .object()
                .value("epg_listings")
                .toArray();
        for (const QJsonValue listing : listings) {
            // The panel sends titles as base64 of UTF-8 text, so they are decoded before their
            // lengths are compared and before one is used as a search term.
            const QString listed =
                QString::fromUtf8(QByteArray::fromBase64(listing.toObject().value("title").toString().toLatin1()));
            // A strict comparison keeps the first of several equally long titles.
            if (listed.size() > title.size())
                title = listed;
        }
    }
    // Every output contains the empty string, so without this the search check could pass on
    // nothing.
    ASSERT_FALSE(title.isEmpty());
    const ToolRun searched =
        inspect({"guide", provider.baseUrl() + "/xmltv.php?username=demo&password=demo", "--search", title});
    ASSERT_EQ(searched.exitCode, 0) << searched.err.toStdString();
    EXPECT_TRUE(searched.out.contains(title.toUtf8())) << searched.out.toStdString();

    const ToolRun refused = inspect({"guide", provider.baseUrl() + "/xmltv.php?username=demo&password=wrong"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.out.contains("complete    no: the guide server answered 403")) << refused.out.toStdString();

    const ToolRun missing = inspect({"guide", "/nonexistent/guide.xml"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.out.contains("complete    no: cannot read the guide")) << missing.out.toStdString();
}

} // namespace

// norvel-inspect guide, reading the stand-in provider's guide over HTTP as the app does,
// and saying why when there is no guide to read.
#include "support/provider_fixture.h"

#include "inspect_run.h"

#include <gtest/gtest.h>

namespace {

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

    const ToolRun refused = inspect({"guide", provider.baseUrl() + "/xmltv.php?username=demo&password=wrong"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.out.contains("complete    no: the guide server answered 403")) << refused.out.toStdString();

    const ToolRun missing = inspect({"guide", "/nonexistent/guide.xml"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.out.contains("complete    no: cannot read the guide")) << missing.out.toStdString();
}

} // namespace

// The stand-in provider against a third-party Xtream client (@iptv/xtream-api,
// run by tests/tools/xtream_client_check/run.sh).

#include "support/provider_fixture.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

TEST(ProviderXtreamClient, ThirdPartyClientLogsInAndListsEveryKind)
{
    if (QStandardPaths::findExecutable("node").isEmpty() || QStandardPaths::findExecutable("npm").isEmpty())
        GTEST_SKIP() << "node and npm are not installed: the third-party Xtream client check needs them";
    // Installed by scripts/test.sh before the tests, so that the test itself stays on 127.0.0.1.
    if (!QFile::exists(
            QStringLiteral(NORVEL_SOURCE_DIR "/tests/tools/xtream_client_check/node_modules/@iptv/xtream-api")))
        GTEST_SKIP() << "the client is not installed: run tests/tools/xtream_client_check/run.sh --install-only";

    // These three counts are passed again to the script below, so change both together.
    ProviderFixture provider({"--live", "12", "--movies", "9", "--series", "4"});
    QString error;
    ASSERT_TRUE(provider.start(&error)) << error.toStdString();

    QProcess check;
    // Joins the script's errors to its output, so that a failure message shows both in order.
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start("bash", {QStringLiteral(NORVEL_SOURCE_DIR "/tests/tools/xtream_client_check/run.sh"),
                         provider.baseUrl(), "demo", "demo", "12", "9", "4"});
    ASSERT_TRUE(check.waitForFinished(60000)) << "the client check did not finish";
    const QByteArray output = check.readAll();
    EXPECT_EQ(check.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("all checks passed")) << output.constData();
}

} // namespace

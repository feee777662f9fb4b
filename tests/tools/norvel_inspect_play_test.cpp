// norvel-inspect play against the stand-in provider's live stream and a closed port.
#include "support/provider_fixture.h"

#include <QRegularExpression>
#include <QTcpServer>

#include "inspect_run.h"

#include <gtest/gtest.h>

namespace {

// Plays a live stream from a local provider for a second, then tries an address where nothing
// listens. The first run is judged from both ends: the tool's report must show a first frame and a
// moving position, and the provider's request log must show the user agent that was asked for.
TEST(NorvelInspectPlay, LiveStreamPlaysAndADeadOneDoesNot)
{
    ProviderFixture provider({"--live", "1", "--movies", "1", "--series", "1"});
    QString error;
    ASSERT_TRUE(provider.start(&error)) << error.toStdString();
    const QJsonValue id =
        provider.get(ProviderFixture::apiPath("get_live_streams")).json().array().first()["stream_id"];
    const QString url = provider.baseUrl() + "/live/demo/demo/" + QString::number(id.toInteger()) + ".ts";

    const ToolRun played = inspect({"play", url, "--seconds", "1", "--user-agent", "Inspect Agent/1"});
    const QString out = QString::fromUtf8(played.out);
    EXPECT_EQ(played.exitCode, 0) << out.toStdString() << played.err.toStdString();
    EXPECT_TRUE(out.contains(
        QRegularExpression(QStringLiteral("^first frame: [0-9.]+ ms$"), QRegularExpression::MultilineOption)))
        << out.toStdString();
    // It played on for about the second asked for.
    const QRegularExpressionMatch position =
        QRegularExpression(QStringLiteral("^position: ([0-9.]+) s$"), QRegularExpression::MultilineOption).match(out);
    ASSERT_TRUE(position.hasMatch()) << out.toStdString();
    // Half of the second asked for is enough, which leaves room for slow starts.
    EXPECT_GT(position.captured(1).toDouble(), 0.5) << out.toStdString();
    bool sawAgent = false;
    // Logged headers are [name, value] pairs with the name in lower case. One request with the
    // agent is enough, since the flag only ever turns true.
    for (const QJsonValue &request : provider.requests())
        sawAgent |= request["headers"].toArray().contains(QJsonArray{"http-user-agent", "Inspect Agent/1"});
    EXPECT_TRUE(sawAgent);

    // Listening without a port number lets the system pick a free one. The server is destroyed at
    // the end of the block, so the port is known but closed when the tool connects.
    quint16 closedPort = 0;
    {
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        closedPort = server.serverPort();
    }
    const ToolRun dead = inspect({"play", QStringLiteral("http://127.0.0.1:%1/live/demo/demo/1.ts").arg(closedPort)});
    EXPECT_EQ(dead.exitCode, 1) << dead.out.toStdString();
    EXPECT_TRUE(dead.out.contains("error: ")) << dead.out.toStdString();
    EXPECT_FALSE(dead.out.contains("first frame")) << dead.out.toStdString();
}

} // namespace

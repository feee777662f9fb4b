// Pictures that views load: from the network once, then from the disk cache, also
// in a later run and whatever freshness the server claimed.
#include "support/static_http_server.h"
#include "support/tool_process.h"
#include "ui/user_agent_qml_network_factory.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(PictureCache, APictureComesFromTheNetworkOnceThenFromDisk)
{
    StaticHttpServer server;
    const QByteArray poster = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(5000, 'x');
    server.set("/poster.png", {200, poster, "Content-Type: image/png\r\nCache-Control: max-age=0\r\n"});
    QTemporaryDir cache;
    UserAgentQmlNetworkFactory factory(cache.path());
    TestRequest request;
    request.url = QUrl(server.baseUrl() + "/poster.png");

    for (int run = 0; run < 2; ++run) { // a new client each time, as a new app start has
        std::unique_ptr<QNetworkAccessManager> client(factory.create(nullptr));
        const TestHttpReply reply = sendTestRequest(*client, request);
        EXPECT_EQ(reply.body, poster) << "run " << run;
    }
    EXPECT_EQ(server.requests().size(), 1);
}

TEST(PictureCache, FailuresAreNotKept)
{
    StaticHttpServer server;
    server.set("/missing.png", {404, "gone", {}});
    QTemporaryDir cache;
    UserAgentQmlNetworkFactory factory(cache.path());
    TestRequest request;
    request.url = QUrl(server.baseUrl() + "/missing.png");
    for (int run = 0; run < 2; ++run) {
        std::unique_ptr<QNetworkAccessManager> client(factory.create(nullptr));
        EXPECT_EQ(sendTestRequest(*client, request).status, 404);
    }
    EXPECT_EQ(server.requests().size(), 2);
}

} // namespace

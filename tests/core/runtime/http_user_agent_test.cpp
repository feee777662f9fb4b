/*
 * Sends a real request through the client from MyHttpOverrides to a small local server and
 * inspects the head that arrives, so the User-Agent is judged as sent and not as set on the
 * request. The server and the client share the test's thread, and waitFor keeps the event loop
 * running for both.
 */
#include "runtime/app_constants.h"
#include "runtime/http_override.h"

#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QCoro/QCoroNetworkReply>
#include <gtest/gtest.h>

namespace {

// Answers one request on 127.0.0.1 and keeps the request head it saw.
class OneShotServer : public QObject {
public:
    OneShotServer()
    {
        // Port 0 lets the system pick a free port, which url() reads back, so a busy port cannot
        // fail the test.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // The head may arrive in several pieces, so they are collected and answered only
                // once the blank line that ends it is there.
                head += socket->readAll();
                if (head.contains("\r\n\r\n")) {
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
                    socket->disconnectFromHost();
                }
            });
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(m_server.serverPort())); }
    QByteArray head;

private:
    QTcpServer m_server;
};

TEST(HttpUserAgent, EveryRequestNamesTheApp)
{
    OneShotServer server;
    auto client = MyHttpOverrides::createHttpClient(std::chrono::seconds(5));
    QNetworkRequest request(server.url());
    // A caller's own agent, such as a playlist's playback agent, does not reach app requests.
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("SomePlayer/1.0"));
    // Declared after the client so that it is destroyed first; the client is its QObject parent
    // and would otherwise delete it a second time.
    std::unique_ptr<QNetworkReply> reply(client->get(request));
    QCoro::waitFor(qCoro(reply.get()).waitForFinished());
    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    // The line breaks on both sides pin the whole header line, so extra text around the name fails
    // too.
    EXPECT_TRUE(server.head.contains("\r\nUser-Agent: Norvel IPTV Pro\r\n")) << server.head.constData();
    EXPECT_FALSE(server.head.contains("SomePlayer"));
}

TEST(HttpUserAgent, ClientsGetTheirTimeout)
{
    auto client = MyHttpOverrides::createHttpClient(std::chrono::seconds(60));
    // transferTimeout counts milliseconds, so 60 seconds read back as 60000.
    EXPECT_EQ(client->transferTimeout(), 60000);
}

} // namespace

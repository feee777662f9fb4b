/*
 * Serves canned answers to a client running on the same event loop. Signals drive it: each
 * connection's bytes gather in a buffer until the request head is whole, then the path is
 * recorded, looked up and answered. Tests register answers before the client asks, since the
 * lookup happens on arrival.
 */
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

// A tiny HTTP/1.1 server on 127.0.0.1 with fixed answers per path, for client
// tests that need answers a real service would not give (wrong digests, foreign
// redirects). One request per connection.
class StaticHttpServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        // Goes out verbatim before the blank line that ends the head, so every line needs its own
        // "\r\n".
        QByteArray extraHeaders; // "Name: value\r\n" lines
    };

    StaticHttpServer()
    {
        // Port 0 lets the system pick a free one, which baseUrl() reads back.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(*socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    void set(const QString &path, Answer answer) { m_answers.insert(path, std::move(answer)); }
    void clear()
    {
        m_answers.clear();
        m_requests.clear();
    }
    // Paths asked for, in order.
    const QList<QString> &requests() const { return m_requests; }

private:
    void answer(QTcpSocket &socket)
    {
        QByteArray &received = m_pending[&socket];
        received += socket.readAll();
        if (!received.contains("\r\n\r\n"))
            return;
        // "GET /a?b=1 HTTP/1.1" gives "/a?b=1": the query belongs to the key passed to set(). This
        // must precede the removal below, which leaves the received reference dangling.
        const QList<QByteArray> requestLine = received.left(received.indexOf("\r\n")).split(' ');
        m_pending.remove(&socket);
        const QString path = requestLine.size() > 1 ? QString::fromUtf8(requestLine[1]) : QString();
        m_requests.append(path);
        const Answer found = m_answers.value(path, Answer{404, "not here", {}});
        socket.write("HTTP/1.1 " + QByteArray::number(found.status)
                     + " X\r\nContent-Length: " + QByteArray::number(found.body.size()) + "\r\nConnection: close\r\n"
                     + found.extraHeaders + "\r\n" + found.body);
        // Closes only after the queued answer is written; the disconnected signal then deletes the
        // socket.
        socket.disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QList<QString> m_requests;
};

/*
 * Listens on the loopback address and hands each accepted socket to its own HttpConnection, which
 * is a child of the server.
 */
#include "http_server.h"

#include <QTcpSocket>

HttpServer::HttpServer(ServerParts parts, QObject *parent) : QObject(parent), m_parts(parts)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting sockets, so the queue is drained.
        while (QTcpSocket *socket = m_server.nextPendingConnection())
            new HttpConnection(socket, m_parts, this);
    });
}

bool HttpServer::listen(quint16 port, QString *error)
{
    if (!m_server.listen(QHostAddress::LocalHost, port)) {
        *error = m_server.errorString();
        return false;
    }
    return true;
}

/*
 * Declares the listening side of the provider, which passes the same ServerParts to every
 * connection it creates.
 */
#pragma once

#include "http_connection.h"

#include <QTcpServer>

// Accepts connections on 127.0.0.1 only.
class HttpServer : public QObject {
    Q_OBJECT
public:
    HttpServer(ServerParts parts, QObject *parent = nullptr);
    bool listen(quint16 port, QString *error);
    // After listening on port 0, this is the port the system chose.
    quint16 port() const { return m_server.serverPort(); }

private:
    QTcpServer m_server;
    ServerParts m_parts;
};

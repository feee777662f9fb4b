#pragma once

#include "fault_plan.h"
#include "http_request.h"
#include "http_response.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

class QTcpSocket;
class RequestHandler;
class RequestLog;

struct ServerParts {
    RequestHandler *handler = nullptr;
    RequestLog *log = nullptr;
    FaultPlan *faults = nullptr;
};

// One client connection: reads requests one after another (keep-alive),
// records them, applies the faults that hit them and writes the answers at
// the pace the client takes them (media streams at their playing rate).
// Deletes itself when the connection ends.
class HttpConnection : public QObject {
    Q_OBJECT
public:
    HttpConnection(QTcpSocket *socket, ServerParts parts, QObject *parent);

private:
    void readRequests();
    void startRequest(const QByteArray &head);
    void dispatch();
    void beginResponse(HttpResponse response);
    void pump();
    void finishResponse();
    void closeCleanly();
    void resetConnection();
    void stopBody();

    QTcpSocket *m_socket;
    ServerParts m_parts;
    QByteArray m_buffer;
    bool m_busy = false;
    HttpRequest m_request;
    FaultSet m_faults;

    std::unique_ptr<BodySource> m_body;
    bool m_keepAlive = false;
    qint64 m_sent = 0;
    QElapsedTimer m_started;
    double m_rate = 0; // bytes per second when paced, else 0
    qint64 m_lead = 0; // bytes a paced body may run ahead of real time
    qint64 m_stallAtBytes = -1;
    qint64 m_stallAtMs = -1;
    qint64 m_truncateAtBytes = -1;
    qint64 m_truncateAtMs = -1;
    bool m_stalled = false;
    QTimer m_paceTimer;
    QTimer m_idleTimer;
};

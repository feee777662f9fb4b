/*
 * Serves HTTP over one socket, one request at a time, and bends the answers according to the
 * faults that apply. Bytes collect in a buffer until a head is complete; the request is then
 * classified, given its faults, perhaps delayed, and passed to the handler, whose response is sent
 * piecemeal by pump. The busy flag holds back further requests until finishResponse clears it.
 * Rate, stall and truncation limits are set when a response begins and checked before each chunk,
 * and stopBody ends the sending on every way out.
 */
#include "http_connection.h"

#include "request_handler.h"
#include "request_log.h"

#include <QDateTime>
#include <QLocale>
#include <QPointer>
#include <QTcpSocket>

#include <sys/socket.h>

namespace {

constexpr qint64 kMaxHead = 64 * 1024;
// Upper bound on bytes waiting in the socket, so a slow reader does not make an endless stream
// pile up in memory.
constexpr qint64 kMaxPending = 512 * 1024;
constexpr qint64 kChunk = 64 * 1024;
constexpr int kPaceMs = 40;
constexpr int kIdleMs = 60000;

QByteArray httpDate()
{
    // The C locale keeps day and month names English whatever the system language, as HTTP dates
    // require.
    return QLocale::c()
        .toString(QDateTime::currentDateTimeUtc(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"))
        .toLatin1();
}

HttpResponse serverErrorPage(int status)
{
    const QByteArray title = QByteArray::number(status) + " " + reasonPhrase(status);
    return HttpResponse::bytes(status, "text/html",
                               "<html>\r\n<head><title>" + title + "</title></head>\r\n<body>\r\n<center><h1>" + title
                                   + "</h1></center>\r\n<hr><center>nginx</center>\r\n</body>\r\n</html>\r\n");
}

// What a panel's PHP prints when it breaks, under its usual JSON header.
QByteArray brokenPanelOutput()
{
    return "<br />\n<b>Fatal error</b>:  Allowed memory size of 134217728 bytes exhausted (tried to allocate "
           "20480 bytes) in <b>/var/www/html/player_api.php</b> on line <b>412</b><br />\n";
}

// A web page where the answer should be: a hotel's or an operator's sign-in page, or
// the site an address mistyped into a playlist form leads to.
HttpResponse webPage()
{
    return HttpResponse::bytes(200, "text/html; charset=UTF-8",
                               "<!DOCTYPE html>\r\n<html>\r\n<head><title>Welcome</title></head>\r\n<body>\r\n"
                               "<h1>Welcome</h1>\r\n<p>Please sign in to continue.</p>\r\n</body>\r\n</html>\r\n");
}

} // namespace

HttpConnection::HttpConnection(QTcpSocket *socket, ServerParts parts, QObject *parent)
    : QObject(parent), m_socket(socket), m_parts(parts)
{
    // The connection owns the socket from here on, and deleting the connection deletes it too.
    m_socket->setParent(this);
    m_paceTimer.setInterval(kPaceMs);
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(kIdleMs);
    connect(&m_paceTimer, &QTimer::timeout, this, &HttpConnection::pump);
    connect(&m_idleTimer, &QTimer::timeout, this, [this] {
        // A running answer, even a stalled one, is not cut off by the idle limit.
        if (!m_busy)
            m_socket->disconnectFromHost();
    });
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::readRequests);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &HttpConnection::pump);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        stopBody();
        deleteLater();
    });
    m_idleTimer.start();
    // Data may have arrived before readyRead was connected, and no signal would announce it again.
    readRequests();
}

// Incoming bytes are stored even while busy, so requests sent ahead of the answer are kept and
// taken up by finishResponse.
void HttpConnection::readRequests()
{
    m_buffer += m_socket->readAll();
    if (m_busy)
        return;
    const qsizetype end = m_buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        // Checked only while the head is still unfinished, to bound the buffer for a client that
        // never ends it.
        if (m_buffer.size() > kMaxHead) {
            m_busy = true;
            m_faults = {};
            m_request = {};
            m_request.version = "HTTP/1.0"; // answer, then close
            beginResponse(HttpResponse::text(400, "request head too large\n"));
        }
        return;
    }
    const QByteArray head = m_buffer.left(end);
    m_buffer.remove(0, end + 4);
    startRequest(head);
}

void HttpConnection::startRequest(const QByteArray &head)
{
    m_busy = true;
    m_idleTimer.stop();
    // Faults belong to one request, so those of the previous request on this connection must go
    // first.
    m_faults = {};
    auto parsed = HttpRequest::parse(head);
    if (!parsed) {
        m_request = {};
        m_request.version = "HTTP/1.0";
        beginResponse(HttpResponse::text(400, "bad request\n"));
        return;
    }
    m_request = std::move(*parsed);
    m_request.peerPort = m_socket->peerPort();

    const QStringList classes = m_parts.handler->requestClasses(m_request);
    // Requests without a class are neither logged nor touched by faults, so they use up no counts
    // in the plan.
    if (!classes.isEmpty()) {
        m_parts.log->record(m_request);
        m_faults = m_parts.faults->take(classes);
        // A test can also ask for faults on one request only.
        QString error;
        // Either source may be empty, as the parser skips empty parts: ",slow:100" yields one
        // fault.
        const QString own = m_request.queryValue(QStringLiteral("fault")) + QLatin1Char(',')
                            + QString::fromUtf8(m_request.header("X-Norvel-Fault"));
        const auto faults = FaultPlan::parse(own, &error);
        if (!faults) {
            // Drops the plan's faults so that the error message arrives undisturbed.
            m_faults = {};
            beginResponse(HttpResponse::text(400, error.toUtf8() + "\n"));
            return;
        }
        // Added after the plan's faults, so the request's own value wins for the same kind. They
        // bypass take, hence their targets, skips, counts and durations have no effect.
        for (const Fault &fault : *faults)
            m_faults.add(fault);
    }
    // Comes before the delay, so an immediate reset wins over a slow fault and the handler is not
    // called.
    if (m_faults.resetSeconds && *m_faults.resetSeconds == 0) {
        resetConnection();
        return;
    }
    if (m_faults.slowMs)
        QTimer::singleShot(*m_faults.slowMs, this, &HttpConnection::dispatch);
    else
        dispatch();
}

void HttpConnection::dispatch()
{
    if (m_request.method != "GET" && m_request.method != "HEAD") {
        beginResponse(HttpResponse::text(405, "only GET and HEAD\n"));
        return;
    }
    // The handler may answer after the client has gone and this object is deleted; the guarded
    // pointer turns such a late answer into nothing.
    QPointer<HttpConnection> self(this);
    m_parts.handler->handle(m_request, [self](HttpResponse response) {
        if (self)
            self->beginResponse(std::move(response));
    });
}

void HttpConnection::beginResponse(HttpResponse response)
{
    // A status fault wins over a page, and a page over the milder faults. Body changes come before
    // the range and the length, so both fit the body actually sent.
    if (m_faults.status) {
        response = serverErrorPage(*m_faults.status);
    } else if (m_faults.page) {
        response = webPage();
    } else {
        if (m_faults.notJson)
            response.body = std::make_unique<BytesBody>(brokenPanelOutput());
        if (m_faults.html)
            response.setHeader("Content-Type", "text/html; charset=UTF-8");
        applyRange(m_request.header("Range"), response);
    }
    if (!response.body)
        response.body = std::make_unique<BytesBody>(QByteArray());

    const qint64 size = response.body->size();
    // A body of unknown length ends only when the connection closes, so it rules out reuse, and so
    // does any fault.
    m_keepAlive = m_request.keepAlive() && size >= 0 && !m_faults.any();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " " + reasonPhrase(response.status) + "\r\n";
    head += "Server: nginx\r\nDate: " + httpDate() + "\r\n";
    for (const auto &[name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    if (size >= 0)
        head += "Content-Length: " + QByteArray::number(size) + "\r\n";
    head += m_keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    m_socket->write(head);

    m_body = std::move(response.body);
    m_sent = 0;
    m_stalled = false;
    m_started.start();
    const double mediaRate = m_body->mediaRate();
    // Endless streams always play at their rate; a stalling media answer too,
    // so that "after N seconds" means seconds of playback.
    m_rate = (size < 0 || (m_faults.stallSeconds && mediaRate > 0)) ? mediaRate : 0;
    // Allows two seconds of media ahead of playback: at 250000 bytes per second, 500000 go out at
    // once and 750000 in total after one second.
    m_lead = qint64(m_rate * 2);
    m_stallAtBytes = m_stallAtMs = m_truncateAtBytes = m_truncateAtMs = -1;
    if (m_faults.stallSeconds) {
        if (m_rate > 0)
            m_stallAtMs = qint64(*m_faults.stallSeconds) * 1000;
        else
            m_stallAtBytes = size / 2;
    }
    // The header has already promised the full size, so the client can notice the cut: a body of
    // 1001 bytes stops after 500.
    if (m_faults.truncateSeconds) {
        if (size < 0)
            m_truncateAtMs = qint64(*m_faults.truncateSeconds) * 1000;
        else
            m_truncateAtBytes = size / 2;
    }
    if (m_faults.resetSeconds) {
        QPointer<HttpConnection> self(this);
        QTimer::singleShot(*m_faults.resetSeconds * 1000, this, [self] {
            if (self)
                self->resetConnection();
        });
    }
    // The headers, including the length, match those of a GET; only the body is left out.
    if (m_request.method == "HEAD") {
        finishResponse();
        return;
    }
    // bytesWritten stops coming once the socket has drained, so waits that depend on time need the
    // timer to call pump again.
    if (m_rate > 0 || m_stallAtMs >= 0 || m_truncateAtMs >= 0)
        m_paceTimer.start();
    pump();
}

// Runs from the start of a response, from bytesWritten and from the pace timer, and sends until a
// limit stops it. Each test can only lower the chunk size, so the strictest one decides.
void HttpConnection::pump()
{
    while (m_body && !m_stalled) {
        // With 500 KiB still waiting, only 12 KiB more are read. At the cap the loop leaves, and
        // bytesWritten brings it back.
        qint64 limit = std::min(kChunk, kMaxPending - m_socket->bytesToWrite());
        if (limit <= 0)
            return;
        const qint64 elapsed = m_started.elapsed();
        if (m_stallAtMs >= 0 && elapsed >= m_stallAtMs) {
            m_stalled = true;
            m_paceTimer.stop();
            return;
        }
        if (m_truncateAtMs >= 0 && elapsed >= m_truncateAtMs) {
            closeCleanly();
            return;
        }
        if (m_rate > 0) {
            const qint64 allowed = m_lead + qint64(m_rate * double(elapsed) / 1000.0) - m_sent;
            if (allowed <= 0)
                return;
            limit = std::min(limit, allowed);
        }
        if (m_stallAtBytes >= 0) {
            // Trims the last chunk to end exactly at the mark: for 300000 bytes it sends 65536,
            // 65536 and 18928, then holds the connection open.
            limit = std::min(limit, m_stallAtBytes - m_sent);
            if (limit <= 0) {
                m_stalled = true;
                return;
            }
        }
        if (m_truncateAtBytes >= 0) {
            limit = std::min(limit, m_truncateAtBytes - m_sent);
            if (limit <= 0) {
                closeCleanly();
                return;
            }
        }
        const QByteArray chunk = m_body->read(limit);
        // An empty read means the end of the body, not a pause.
        if (chunk.isEmpty()) {
            finishResponse();
            return;
        }
        m_socket->write(chunk);
        m_sent += chunk.size();
    }
}

void HttpConnection::finishResponse()
{
    stopBody();
    if (!m_keepAlive) {
        // disconnectFromHost sends what is still queued before it closes, so the tail of the body
        // is not lost.
        m_socket->disconnectFromHost();
        return;
    }
    m_busy = false;
    m_idleTimer.start();
    // Those bytes have already left the socket, so no readyRead will come for them. Going through
    // the event loop avoids nesting one request inside another.
    if (!m_buffer.isEmpty())
        QTimer::singleShot(0, this, &HttpConnection::readRequests);
}

void HttpConnection::closeCleanly()
{
    stopBody();
    m_socket->disconnectFromHost();
}

void HttpConnection::resetConnection()
{
    stopBody();
    // Linger with a zero time-out: closing sends RST instead of FIN.
    const qintptr fd = m_socket->socketDescriptor();
    // The option must be set before abort, which closes the descriptor; a socket that is already
    // closed gives -1.
    if (fd >= 0) {
        struct linger option {
            1, 0
        };
        ::setsockopt(int(fd), SOL_SOCKET, SO_LINGER, &option, sizeof option);
    }
    m_socket->abort();
    deleteLater();
}

// Releasing the body also ends pump's loop, so calls that still arrive do nothing. It may be
// called repeatedly.
void HttpConnection::stopBody()
{
    m_body.reset();
    m_paceTimer.stop();
}

#pragma once

// What the fixtures of our stand-in servers share: starting a built tool that
// prints its base URL as its first line, stopping it, and a blocking HTTP
// request with the whole answer. Use from the thread that runs the Qt event loop.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include <memory>

// One HTTP answer as a test reads it.
struct TestHttpReply {
    int status = 0; // 0 when no HTTP answer came
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;

    QByteArray header(const QByteArray &name) const
    {
        for (const auto &[key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return {};
    }
};

struct TestRequest {
    QByteArray verb = QByteArrayLiteral("GET");
    QUrl url;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    QNetworkRequest::RedirectPolicy redirects = QNetworkRequest::NoLessSafeRedirectPolicy;
    int timeoutMs = 30000;
};

// Sends one request and waits for the whole answer or the time-out.
inline TestHttpReply sendTestRequest(QNetworkAccessManager &network, const TestRequest &sent)
{
    QNetworkRequest request(sent.url);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, sent.redirects);
    for (const auto &[name, value] : sent.headers)
        request.setRawHeader(name, value);
    // A plain GET goes as one, so that caches and the like treat it as the app's own requests.
    std::unique_ptr<QNetworkReply> reply(sent.verb == "GET" && sent.body.isEmpty()
                                             ? network.get(request)
                                             : network.sendCustomRequest(request, sent.verb, sent.body));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(sent.timeoutMs, &loop, [&reply] { reply->abort(); });
    if (!reply->isFinished())
        loop.exec();
    TestHttpReply out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.error = reply->error();
    out.body = reply->readAll();
    out.headers = reply->rawHeaderPairs();
    return out;
}

// A built tool from next to the test executables, run as a child process.
class ToolProcess {
public:
    explicit ToolProcess(QString name) : m_name(std::move(name)) {}
    ToolProcess(const ToolProcess &) = delete;
    ToolProcess &operator=(const ToolProcess &) = delete;
    ~ToolProcess() { stop(); }

    QString executable() const { return QDir(QCoreApplication::applicationDirPath()).filePath(m_name); }

    // Starts the tool and reads the base URL it prints first ("http://127.0.0.1:PORT...");
    // "" with a reason in *error on failure.
    QString start(const QStringList &arguments, QString *error, int timeoutMs)
    {
        stop();
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process->start(executable(), arguments);
        QDeadlineTimer deadline(timeoutMs);
        while (!m_process->canReadLine() && !deadline.hasExpired()) {
            if (!m_process->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
                break;
        }
        const QByteArray line = m_process->canReadLine() ? m_process->readLine().trimmed() : QByteArray();
        if (!line.startsWith("http://127.0.0.1:")) {
            if (error)
                *error = QStringLiteral("%1 did not start: %2").arg(executable(), m_process->errorString());
            stop();
            return {};
        }
        return QString::fromLatin1(line);
    }

    // SIGTERM to the process started here, SIGKILL if it does not end.
    void stop()
    {
        if (!m_process)
            return;
        if (m_process->state() != QProcess::NotRunning) {
            m_process->terminate();
            if (!m_process->waitForFinished(5000))
                m_process->kill();
            m_process->waitForFinished(2000);
        }
        m_process.reset();
    }

    QProcess *process() const { return m_process.get(); }

private:
    QString m_name;
    std::unique_ptr<QProcess> m_process;
};

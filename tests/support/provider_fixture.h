#pragma once

// Starts the stand-in provider `norvel-provider` (built next to the test
// executables) on a free port of 127.0.0.1, and stops it when destroyed.
// Header-only, for any test suite:
//
//     ProviderFixture provider({"--live", "5"});
//     QString error;
//     ASSERT_TRUE(provider.start(&error)) << error.toStdString();
//     auto reply = provider.get(provider.apiPath("get_live_streams"));
//
// Media files are shared by every provider through one cache folder (the
// provider's default, or NORVEL_PROVIDER_CACHE), so each is made once.
// Use from the thread that runs the Qt event loop; get() runs a local loop.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include <memory>

class ProviderFixture {
public:
    struct Reply {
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
        QJsonDocument json() const { return QJsonDocument::fromJson(body); }
    };

    explicit ProviderFixture(QStringList arguments = {}) : m_arguments(std::move(arguments)) {}
    ProviderFixture(const ProviderFixture &) = delete;
    ProviderFixture &operator=(const ProviderFixture &) = delete;
    ~ProviderFixture() { stop(); }

    static QString executable()
    {
        return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("norvel-provider"));
    }

    // Starts the provider and reads its base URL; false with a reason on failure.
    bool start(QString *error = nullptr, int timeoutMs = 10000)
    {
        QStringList arguments{QStringLiteral("--port"), QStringLiteral("0")};
        const QString cache = qEnvironmentVariable("NORVEL_PROVIDER_CACHE");
        if (!cache.isEmpty())
            arguments << QStringLiteral("--cache") << cache;
        arguments += m_arguments;
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process->start(executable(), arguments);
        QByteArray line;
        QDeadlineTimer deadline(timeoutMs);
        while (!m_process->canReadLine() && !deadline.hasExpired()) {
            if (!m_process->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
                break;
        }
        if (m_process->canReadLine())
            line = m_process->readLine().trimmed();
        if (!line.startsWith("http://127.0.0.1:")) {
            if (error)
                *error = QStringLiteral("%1 did not start: %2").arg(executable(), m_process->errorString());
            stop();
            return false;
        }
        m_baseUrl = QString::fromLatin1(line);
        return true;
    }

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

    QString baseUrl() const { return m_baseUrl; }
    quint16 port() const { return quint16(QUrl(m_baseUrl).port()); }
    QProcess *process() const { return m_process.get(); }

    // "/player_api.php?username=demo&password=demo" and, when given, "&action=".
    static QString apiPath(const QString &action = {}, const QString &user = QStringLiteral("demo"),
                           const QString &password = QStringLiteral("demo"))
    {
        QString path = QStringLiteral("/player_api.php?username=%1&password=%2").arg(user, password);
        if (!action.isEmpty())
            path += QStringLiteral("&action=") + action;
        return path;
    }

    // GET baseUrl + pathAndQuery; waits for the whole answer or the time-out.
    Reply get(const QString &pathAndQuery, const QList<QPair<QByteArray, QByteArray>> &headers = {},
              int timeoutMs = 30000)
    {
        QNetworkRequest request(QUrl(m_baseUrl + pathAndQuery));
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        for (const auto &[name, value] : headers)
            request.setRawHeader(name, value);
        std::unique_ptr<QNetworkReply> reply(m_network.get(request));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(timeoutMs, &loop, [&reply] { reply->abort(); });
        if (!reply->isFinished())
            loop.exec();
        Reply out;
        out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        out.error = reply->error();
        out.body = reply->readAll();
        out.headers = reply->rawHeaderPairs();
        return out;
    }

    // Every request the provider recorded (request line, headers, raw head).
    QJsonArray requests() { return get(QStringLiteral("/_requests")).json().object().value(QStringLiteral("requests")).toArray(); }
    void clearRequests() { get(QStringLiteral("/_requests?clear=1")); }
    // Replaces the run's faults, e.g. "stall:3@live,503@get_vod_streams*1"; "" clears them.
    bool setFaults(const QString &faults)
    {
        const QString path = faults.isEmpty() ? QStringLiteral("/_faults?clear=1")
                                             : QStringLiteral("/_faults?set=") + QString::fromLatin1(QUrl::toPercentEncoding(faults));
        return get(path).status == 200;
    }

private:
    QStringList m_arguments;
    std::unique_ptr<QProcess> m_process;
    QString m_baseUrl;
    QNetworkAccessManager m_network;
};

#pragma once

// Starts the account service `norvel-backend` (built next to the test executables) on
// a free port of 127.0.0.1 with its own data folder and settings file, and stops it
// when destroyed. Header-only, for any test suite:
//
//     BackendFixture backend({"--demo-provider", "http://127.0.0.1:8471"});
//     QString error;
//     ASSERT_TRUE(backend.start(&error)) << error.toStdString();
//     const auto account = backend.authenticate("AA:BB:CC:DD:EE:FF");
//
// stop() and start() again keep the data folder, as a restarted service would.
// Use from the thread that runs the Qt event loop; requests run a local loop.

#include "repositories/data_encode_repository.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <optional>

class BackendFixture {
public:
    // The scramble alphabet the fixture's settings file gives the service.
    static inline const QString kAlphabet =
        QStringLiteral("5Mzu8SaTD6kPtdyn0lxKYmXBZN79bUQR2CjEAL4gVpcs1fqJeoWi3IvOHGrFhw");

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
        QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    };

    explicit BackendFixture(QStringList arguments = {}, const QString &alphabet = kAlphabet)
        : m_arguments(std::move(arguments)), m_scrambler(alphabet)
    {
        QFile env(envFile());
        if (env.open(QIODevice::WriteOnly))
            env.write("SCRAMBLE_ALPHABET=" + alphabet.toLatin1() + "\n");
    }
    BackendFixture(const BackendFixture &) = delete;
    BackendFixture &operator=(const BackendFixture &) = delete;
    ~BackendFixture() { stop(); }

    static QString executable()
    {
        return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("norvel-backend"));
    }

    // Starts the service and reads its base URL; false with a reason on failure.
    bool start(QString *error = nullptr, int timeoutMs = 10000)
    {
        stop();
        QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), dataDir(),
                              QStringLiteral("--env"), envFile()};
        arguments += m_arguments;
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process->start(executable(), arguments);
        QDeadlineTimer deadline(timeoutMs);
        while (!m_process->canReadLine() && !deadline.hasExpired()) {
            if (!m_process->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
                break;
        }
        const QByteArray line = m_process->canReadLine() ? m_process->readLine().trimmed() : QByteArray();
        if (!line.startsWith("http://127.0.0.1:") || !line.endsWith('/')) {
            if (error)
                *error = QStringLiteral("%1 did not start: %2").arg(executable(), m_process->errorString());
            stop();
            return false;
        }
        m_baseUrl = QString::fromLatin1(line);
        return true;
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

    // "http://127.0.0.1:PORT/"
    QString baseUrl() const { return m_baseUrl; }
    QString dataDir() const { return m_dir.filePath(QStringLiteral("data")); }
    QString envFile() const { return m_dir.filePath(QStringLiteral("backend.env")); }
    const DataEncodeRepository &scrambler() const { return m_scrambler; }
    QTemporaryDir &scratch() { return m_dir; }

    // The base URL without its last "/" followed by path, which starts with "/".
    QString url(const QString &path) const { return m_baseUrl.chopped(1) + path; }

    Reply get(const QString &path) { return send(QByteArrayLiteral("GET"), path, {}, {}); }

    Reply post(const QString &path, const QByteArray &body,
               const QByteArray &contentType = QByteArrayLiteral("application/json"))
    {
        return send(QByteArrayLiteral("POST"), path, body, contentType);
    }

    // POSTs {"data": scrambled request}, as the app sends every call.
    Reply call(const QString &path, const QJsonObject &request)
    {
        const QString text = QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact));
        return post(path,
                    QJsonDocument(QJsonObject{{QStringLiteral("data"), m_scrambler.customEncode(text)}}).toJson());
    }

    // A form post as a browser sends it: percent-encoding, spaces as '+'.
    Reply postForm(const QString &path, const QList<QPair<QString, QString>> &fields)
    {
        QByteArrayList pairs;
        for (const auto &[name, value] : fields)
            pairs << QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value).replace("%20", "+");
        return post(path, pairs.join('&'), QByteArrayLiteral("application/x-www-form-urlencoded"));
    }

    // The unscrambled account object of an authenticate call; nothing when the call failed.
    std::optional<QJsonObject> authenticate(const QString &deviceId)
    {
        const Reply reply =
            call(QStringLiteral("/authenticate"), {{QStringLiteral("app_device_id"), deviceId},
                                                   {QStringLiteral("app_type"), QStringLiteral("Linux")},
                                                   {QStringLiteral("version"), QStringLiteral("0.1.0")}});
        if (reply.status != 200)
            return std::nullopt;
        try {
            const auto account = m_scrambler.customDecode(reply.json().value(QStringLiteral("data")).toString());
            if (account && account->isObject())
                return account->toObject();
        } catch (const std::exception &) {
        }
        return std::nullopt;
    }

private:
    Reply send(const QByteArray &verb, const QString &path, const QByteArray &body, const QByteArray &contentType,
               int timeoutMs = 10000)
    {
        QNetworkRequest request{QUrl(url(path))};
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        // Tests look at the portal's 303 answers themselves.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        if (!contentType.isEmpty())
            request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        std::unique_ptr<QNetworkReply> reply(m_network.sendCustomRequest(request, verb, body));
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

    QStringList m_arguments;
    DataEncodeRepository m_scrambler;
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    QString m_baseUrl;
    QNetworkAccessManager m_network;
};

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
#include "tool_process.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <optional>

class BackendFixture {
public:
    // The scramble alphabet the fixture's settings file gives the service.
    static inline const QString kAlphabet =
        QStringLiteral("5Mzu8SaTD6kPtdyn0lxKYmXBZN79bUQR2CjEAL4gVpcs1fqJeoWi3IvOHGrFhw");

    struct Reply : TestHttpReply {
        QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    };

    explicit BackendFixture(QStringList arguments = {}, const QString &alphabet = kAlphabet)
        : m_arguments(std::move(arguments)), m_scrambler(alphabet)
    {
        QFile env(envFile());
        if (env.open(QIODevice::WriteOnly))
            env.write("SCRAMBLE_ALPHABET=" + alphabet.toLatin1() + "\n");
    }

    // Starts the service and reads its base URL; false with a reason on failure.
    bool start(QString *error = nullptr, int timeoutMs = 10000)
    {
        const QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"),
                                    QStringLiteral("--data"), dataDir(),
                                    QStringLiteral("--env"),  envFile()};
        m_baseUrl = m_tool.start(arguments + m_arguments, error, timeoutMs);
        if (!m_baseUrl.isEmpty() && !m_baseUrl.endsWith(u'/')) {
            if (error)
                *error = QStringLiteral("norvel-backend printed no base URL: ") + m_baseUrl;
            stop();
            m_baseUrl.clear();
        }
        return !m_baseUrl.isEmpty();
    }

    void stop() { m_tool.stop(); }
    // The running service, to kill it the hard way.
    QProcess *process() const { return m_tool.process(); }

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
    Reply send(const QByteArray &verb, const QString &path, const QByteArray &body, const QByteArray &contentType)
    {
        TestRequest request;
        request.verb = verb;
        request.url = QUrl(url(path));
        request.body = body;
        if (!contentType.isEmpty())
            request.headers.append({QByteArrayLiteral("Content-Type"), contentType});
        // Tests look at the portal's 303 answers themselves.
        request.redirects = QNetworkRequest::ManualRedirectPolicy;
        request.timeoutMs = 10000;
        return {sendTestRequest(m_network, request)};
    }

    QStringList m_arguments;
    DataEncodeRepository m_scrambler;
    QTemporaryDir m_dir;
    ToolProcess m_tool{QStringLiteral("norvel-backend")};
    QString m_baseUrl;
    QNetworkAccessManager m_network;
};

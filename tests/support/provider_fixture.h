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

#include "tool_process.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

class ProviderFixture {
public:
    struct Reply : TestHttpReply {
        QJsonDocument json() const { return QJsonDocument::fromJson(body); }
    };

    explicit ProviderFixture(QStringList arguments = {}) : m_arguments(std::move(arguments)) {}

    // Starts the provider and reads its base URL; false with a reason on failure.
    bool start(QString *error = nullptr, int timeoutMs = 10000)
    {
        QStringList arguments{QStringLiteral("--port"), QStringLiteral("0")};
        const QString cache = qEnvironmentVariable("NORVEL_PROVIDER_CACHE");
        if (!cache.isEmpty())
            arguments << QStringLiteral("--cache") << cache;
        m_baseUrl = m_tool.start(arguments + m_arguments, error, timeoutMs);
        return !m_baseUrl.isEmpty();
    }

    void stop() { m_tool.stop(); }

    QString baseUrl() const { return m_baseUrl; }
    quint16 port() const { return quint16(QUrl(m_baseUrl).port()); }
    QProcess *process() const { return m_tool.process(); }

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
        TestRequest request;
        request.url = QUrl(m_baseUrl + pathAndQuery);
        request.headers = headers;
        request.timeoutMs = timeoutMs;
        return {sendTestRequest(m_network, request)};
    }

    // The place (from 1, as the live list numbers it) of the first channel whose archive
    // holds all of yesterday, whatever the hour, with no adult channel before it (no PIN
    // on the way there); 0 when there is none.
    int firstChannelWithYesterdaysArchive()
    {
        const QJsonArray streams = get(apiPath(QStringLiteral("get_live_streams"))).json().array();
        for (int i = 0; i < streams.size(); ++i) {
            const QJsonObject stream = streams[i].toObject();
            if (stream.value("name").toString().contains(QLatin1String("xxx"), Qt::CaseInsensitive))
                return 0;
            if (stream.value("tv_archive").toInt() == 1 && stream.value("tv_archive_duration").toVariant().toInt() >= 2)
                return i + 1;
        }
        return 0;
    }
    // The stream id of the channel at that place of the live list.
    QString liveStreamIdAt(int number)
    {
        return get(apiPath(QStringLiteral("get_live_streams")))
            .json()
            .array()
            .at(number - 1)
            .toObject()
            .value("stream_id")
            .toVariant()
            .toString();
    }

    // Every request the provider recorded (request line, headers, raw head).
    QJsonArray requests()
    {
        return get(QStringLiteral("/_requests")).json().object().value(QStringLiteral("requests")).toArray();
    }
    void clearRequests() { get(QStringLiteral("/_requests?clear=1")); }
    // Replaces the run's faults, e.g. "stall:3@live,503@get_vod_streams*1"; "" clears them.
    bool setFaults(const QString &faults)
    {
        const QString path =
            faults.isEmpty() ? QStringLiteral("/_faults?clear=1")
                             : QStringLiteral("/_faults?set=") + QString::fromLatin1(QUrl::toPercentEncoding(faults));
        return get(path).status == 200;
    }

private:
    QStringList m_arguments;
    ToolProcess m_tool{QStringLiteral("norvel-provider")};
    QString m_baseUrl;
    QNetworkAccessManager m_network;
};

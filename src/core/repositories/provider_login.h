#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QString>
#include <chrono>
#include <optional>

// What a successful player API login tells the app.
struct ProviderLoginAnswer {
    // "user_info"."exp_date" as text; "null" when the provider sent none.
    QString expireAt;
    // Seconds to add to the provider's wall-clock times to get epoch times:
    // "timestamp_now" minus "time_now" read as the device's local time.
    qint64 timeOffset = 0;
};

// The Xtream player API login. Failures (network, status, content type, shape)
// all give nothing: the caller then reads the playlist as M3U.
class ProviderLogin {
public:
    static constexpr std::chrono::seconds kTimeout{60};

    // GET apiUrl on http. UI thread only; http must outlive the call.
    static QCoro::Task<std::optional<ProviderLoginAnswer>> request(QNetworkAccessManager &http, QString apiUrl);

    // The answer of a 2xx response with this Content-Type header and body.
    static std::optional<ProviderLoginAnswer> read(const QByteArray &contentType, const QByteArray &body);

    // application/json, text/json or any "+json" type, parameters ignored.
    static bool isJsonContentType(const QByteArray &contentType);
};

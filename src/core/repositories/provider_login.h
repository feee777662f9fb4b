#pragma once

#include "records/load_failure.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QString>
#include <chrono>
#include <optional>
#include <variant>

// What a successful player API login tells the app.
struct ProviderLoginAnswer {
    // "user_info"."exp_date" as text; "null" when the provider sent none.
    QString expireAt;
    // Seconds to add to the provider's wall-clock times to get epoch times:
    // "timestamp_now" minus "time_now" read as the device's local time.
    qint64 timeOffset = 0;
};

// The login's answer, or why there is none.
using ProviderLoginResult = std::variant<ProviderLoginAnswer, LoadFailure>;

// The Xtream player API login. A failure (network, status, content type, shape) says
// why: the caller then reads the playlist as M3U, and tells the user when that fails too.
class ProviderLogin {
public:
    static constexpr std::chrono::seconds kTimeout{60};

    // GET apiUrl on http. UI thread only; http must outlive the call.
    static QCoro::Task<ProviderLoginResult> request(QNetworkAccessManager &http, QString apiUrl);
    // Why a 2xx body that read() does not take is no login: a JSON object is the panel
    // refusing the account (as {"user_info":{"auth":0}}), anything else no player API.
    static LoadFailure refusal(const QByteArray &body, const QString &apiUrl);

    // The answer of a 2xx response with this Content-Type header and body.
    static std::optional<ProviderLoginAnswer> read(const QByteArray &contentType, const QByteArray &body);

    // application/json, text/json or any "+json" type, parameters ignored.
    static bool isJsonContentType(const QByteArray &contentType);
};

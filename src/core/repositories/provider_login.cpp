/*
 * Asks the provider's player API for a login and sorts the reply into an answer or a reason for
 * failure. request() checks the HTTP status, then the failures LoadFailure recognises, and only
 * then gives the body to read(); what read() does not accept goes to refusal(), which names the
 * reason. Apart from request(), the functions work on plain bytes and need no network.
 */
#include "repositories/provider_login.h"

#include "records/qjson_object_fields.h"
#include "records/record_fields.h"

#include <QCoroNetworkReply>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <cmath>
#include <memory>

namespace {

// "timestamp_now" comes as a number or as its decimal text.
std::optional<qint64> integerOf(const QJsonValue &value)
{
    if (value.isString()) {
        bool ok = false;
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(number) : std::nullopt;
    }
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Only whole numbers pass, so 1.5 is refused. The bound stays below the qint64 limit of
        // about 9.22e18, beyond which the conversion would be undefined.
        if (std::isfinite(number) && std::floor(number) == number && std::fabs(number) < 9e18)
            return qint64(number);
    }
    return std::nullopt;
}

} // namespace

bool ProviderLogin::isJsonContentType(const QByteArray &contentType)
{
    // "Application/JSON; charset=utf-8" becomes "application/json". split() returns at least one
    // element, so first() is valid for an empty header too.
    const QByteArray mime = contentType.split(';').first().trimmed().toLower();
    return mime == "application/json" || mime == "text/json" || mime.endsWith("+json");
}

std::optional<ProviderLoginAnswer> ProviderLogin::read(const QByteArray &contentType, const QByteArray &body)
{
    if (!isJsonContentType(contentType))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return std::nullopt;
    const QJsonValue userInfo = document.object().value(QLatin1String("user_info"));
    const QJsonValue serverInfo = document.object().value(QLatin1String("server_info"));
    // Both objects are required. A refused account may send user_info alone, and that body then
    // goes to refusal().
    if (!userInfo.isObject() || !serverInfo.isObject())
        return std::nullopt;

    const QJsonValue timeNow = serverInfo.toObject().value(QLatin1String("time_now"));
    if (!timeNow.isString())
        return std::nullopt;
    // The panel's wall clock, read as if it were this device's: the difference to the
    // panel's epoch time is what corrects the panel's guide and archive times here.
    const QDateTime wallClock = QDateTime::fromString(timeNow.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!wallClock.isValid())
        return std::nullopt;
    const std::optional<qint64> timestamp = integerOf(serverInfo.toObject().value(QLatin1String("timestamp_now")));
    if (!timestamp)
        return std::nullopt;

    ProviderLoginAnswer answer;
    // If the panel's clock text reads as 43200 here and its timestamp_now is 39600, the offset is
    // -3600. Adding it to another of the panel's wall-clock times gives that time's epoch seconds.
    answer.timeOffset = *timestamp - wallClock.toSecsSinceEpoch();
    answer.expireAt = RecordFields::textOf(QJsonObjectFields(userInfo.toObject()), "exp_date");
    return answer;
}

LoadFailure ProviderLogin::refusal(const QByteArray &body, const QString &apiUrl)
{
    // Looks at the body alone: a JSON object sent with another content type still counts as a
    // refused login, while a JSON array does not.
    const bool isJson = QJsonDocument::fromJson(body).isObject();
    return LoadFailure(isJson ? LoadFailure::Kind::LoginRefused : LoadFailure::Kind::NotAPlaylist, apiUrl);
}

// apiUrl is taken by value because it is used again after the co_await, when a caller's string
// might be gone.
QCoro::Task<ProviderLoginResult> ProviderLogin::request(QNetworkAccessManager &http, QString apiUrl)
{
    QNetworkRequest request{QUrl(apiUrl)};
    request.setTransferTimeout(int(std::chrono::milliseconds(kTimeout).count()));
    // The deleter uses deleteLater(), as Qt asks for replies, and runs on every co_return below.
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(http.get(request),
                                                                          [](QNetworkReply *r) { r->deleteLater(); });
    co_await reply.get();
    // Without an HTTP response the attribute is empty and the status 0, so the case falls through
    // to ofReply().
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Tested before ofReply() so that these two codes are reported as a refused login, with the
    // status attached.
    if (status == 401 || status == 403)
        co_return LoadFailure(LoadFailure::Kind::LoginRefused, apiUrl, status);
    if (std::optional<LoadFailure> failure = LoadFailure::ofReply(*reply))
        co_return *failure;
    const QByteArray body = reply->readAll();
    if (std::optional<ProviderLoginAnswer> answer = read(reply->rawHeader("Content-Type"), body))
        co_return *answer;
    co_return refusal(body, apiUrl);
}

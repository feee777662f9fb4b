/*
 * Wraps a request object in an encoded envelope, posts it and reduces the reply to a JSON object
 * or nothing. Each check after the await ends the call early, so a caller cannot tell the kinds of
 * failure apart.
 */
#include "repositories/backend_client.h"

#include "repositories/data_encode_repository.h"
#include "repositories/provider_login.h"
#include "runtime/app_config.h"
#include "runtime/core_log.h"

#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <memory>

// The arguments are taken by value because the coroutine may outlive the caller's own strings and
// objects.
QCoro::Task<std::optional<QJsonObject>> BackendClient::post(QString path, QJsonObject request)
{
    try {
        const QString requestText = QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact));
        // The encoder works on text, so the request is written out as JSON first and its encoded
        // form becomes one string value inside a second JSON object.
        const QJsonObject envelope{{QStringLiteral("data"), m_dataEncode.customEncode(requestText)}};
        const QByteArray body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);

        // Joined as they stand: the service's base URL ends in "/" and the paths are its own.
        QNetworkRequest httpRequest{QUrl(AppConfig::instance().apiBaseUrl + path)};
        httpRequest.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        // Whichever co_return is taken, the reply is released through the event loop and not
        // deleted while its own signal may still be running.
        const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
            m_http.post(httpRequest, body), [](QNetworkReply *r) { r->deleteLater(); });
        co_await reply.get();

        // Without an HTTP answer the attribute is missing and reads as 0, which the range check
        // rejects too.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299)
            co_return std::nullopt;
        if (!ProviderLogin::isJsonContentType(reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()))
            co_return std::nullopt;
        const QJsonDocument answer = QJsonDocument::fromJson(reply->readAll());
        if (!answer.isObject())
            co_return std::nullopt;
        co_return answer.object();
    } catch (const std::exception &error) {
        // Exceptions end here, so awaiting callers get the same empty result as for a failed
        // request.
        qCDebug(lcCore) << "backend call failed:" << error.what();
        co_return std::nullopt;
    }
}

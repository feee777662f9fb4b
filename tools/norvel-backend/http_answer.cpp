/*
 * Builds the answers that handlers return, setting status, content type, body and headers
 * together. json and text are the bases for jsonError, redirect and tooManyAttempts; html stands
 * apart because its page needs protective headers.
 */
#include "http_answer.h"

#include <QJsonDocument>

HttpAnswer HttpAnswer::json(const QJsonObject &object, int status)
{
    return {status, QByteArrayLiteral("application/json"), QJsonDocument(object).toJson(QJsonDocument::Compact), {}};
}

HttpAnswer HttpAnswer::jsonError(int status, const QString &message)
{
    return json(QJsonObject{{QStringLiteral("error"), message}}, status);
}

HttpAnswer HttpAnswer::text(const QByteArray &text, int status)
{
    return {status, QByteArrayLiteral("text/plain; charset=utf-8"), text, {}};
}

HttpAnswer HttpAnswer::html(const QByteArray &page, int status)
{
    // The no-referrer policy also makes browsers post the page's forms with Origin "null", which
    // isCrossSite in backend_server.cpp allows for.
    HttpAnswer answer{status, QByteArrayLiteral("text/html; charset=utf-8"), page, {}};
    // The page holds the device key in its forms and address: no framing, no scripts,
    // no referrer, and forms may post back to this server only.
    answer.headers = {
        {"Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'; "
                                    "frame-ancestors 'none'"},
        {"X-Frame-Options", "DENY"},
        {"Referrer-Policy", "no-referrer"},
        {"Cache-Control", "no-store"},
    };
    return answer;
}

HttpAnswer HttpAnswer::redirect(const QByteArray &location)
{
    HttpAnswer answer = text(QByteArrayLiteral("See ") + location, 303);
    // The portal page's address can hold the device key, so a redirect gives no referrer either.
    answer.headers = {{"Location", location}, {"Referrer-Policy", "no-referrer"}};
    return answer;
}

HttpAnswer HttpAnswer::tooManyAttempts(int retryAfterSeconds)
{
    HttpAnswer answer = text(QByteArrayLiteral("Too many attempts; try again later"), 429);
    // For handlers that return an answer; one that throws RequestRefused gets the same header from
    // BackendServer::answer.
    answer.headers.append({QByteArrayLiteral("Retry-After"), QByteArray::number(retryAfterSeconds)});
    return answer;
}

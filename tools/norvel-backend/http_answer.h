#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <stdexcept>

// One HTTP answer, independent of the server library, so handlers stay plain functions.
struct HttpAnswer {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    static HttpAnswer json(const QJsonObject &object, int status = 200);
    // {"error": message}
    static HttpAnswer jsonError(int status, const QString &message);
    static HttpAnswer text(const QByteArray &text, int status);
    static HttpAnswer html(const QByteArray &page, int status = 200);
    // 303 See Other: after a form post the browser fetches location with GET.
    static HttpAnswer redirect(const QByteArray &location);
    // 429 with Retry-After, for a client past its attempts.
    static HttpAnswer tooManyAttempts(int retryAfterSeconds);
};

// Thrown by a handler that refuses a request; the server answers status and message.
class RequestRefused : public std::runtime_error {
public:
    // retryAfterSeconds > 0 goes out as Retry-After (a 429).
    RequestRefused(int status, const QString &message, int retryAfterSeconds = 0)
        : std::runtime_error(message.toStdString()), m_status(status), m_message(message),
          m_retryAfter(retryAfterSeconds)
    {
    }
    int status() const { return m_status; }
    QString message() const { return m_message; }
    int retryAfter() const { return m_retryAfter; }

private:
    int m_status;
    QString m_message;
    int m_retryAfter;
};

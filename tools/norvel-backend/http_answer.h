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
};

// Thrown by a handler that refuses a request; the server answers status and message.
class RequestRefused : public std::runtime_error {
public:
    RequestRefused(int status, const QString &message)
        : std::runtime_error(message.toStdString()), m_status(status), m_message(message)
    {
    }
    int status() const { return m_status; }
    QString message() const { return m_message; }

private:
    int m_status;
    QString m_message;
};

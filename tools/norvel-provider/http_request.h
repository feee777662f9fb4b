#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

#include <optional>

// One HTTP request as it came in: GET or HEAD, no body.
struct HttpRequest {
    QByteArray method;
    QByteArray target;
    QByteArray version;
    QString path; // decoded
    QUrlQuery query;
    // In the order and spelling the client sent them.
    QList<QPair<QByteArray, QByteArray>> headers;
    // The request line and header lines exactly as received.
    QByteArray head;
    quint16 peerPort = 0;

    // The first header of that name, compared without case; empty when absent.
    QByteArray header(const QByteArray &name) const;
    QString queryValue(const QString &name) const;
    bool keepAlive() const;

    // head: everything up to (not including) the blank line.
    static std::optional<HttpRequest> parse(const QByteArray &head);
};

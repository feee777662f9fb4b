#pragma once

#include "body_source.h"

#include <QByteArray>
#include <QList>
#include <QPair>

#include <memory>

// A response before it is written. The connection adds Content-Length (for
// sized bodies), Connection, Date and Server.
struct HttpResponse {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    std::unique_ptr<BodySource> body;

    static HttpResponse bytes(int status, const QByteArray &contentType, QByteArray body);
    // A player API answer; panels declare their JSON as such.
    static HttpResponse json(QByteArray body);
    static HttpResponse text(int status, QByteArray text);

    void setHeader(const QByteArray &name, const QByteArray &value);
    QByteArray header(const QByteArray &name) const;
};

QByteArray reasonPhrase(int status);

// Serves a "Range: bytes=..." request from a seekable body: 206 with the
// asked bytes, or 416 when the range lies beyond the body. Other requests and
// bodies are left as they are. Only the first range of a list is served.
void applyRange(const QByteArray &rangeHeader, HttpResponse &response);

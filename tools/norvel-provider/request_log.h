#pragma once

#include "http_request.h"

#include <QFile>
#include <QJsonObject>

#include <deque>

// Keeps every request line and header the provider received, so tests can
// check what a client really sent (for example a stream request's agent
// header). Holds the latest `capacity` requests; optionally appends each as a
// JSON line to a file. Used from the server's thread only.
class RequestLog {
public:
    explicit RequestLog(std::size_t capacity = 20000);

    bool openFile(const QString &path, QString *error);
    void record(const HttpRequest &request);
    // {"requests":[...]} with the requests numbered above sinceSeq.
    QByteArray toJson(qint64 sinceSeq) const;
    void clear();

private:
    std::deque<QJsonObject> m_entries;
    std::size_t m_capacity;
    qint64 m_nextSeq = 1;
    QFile m_file;
};

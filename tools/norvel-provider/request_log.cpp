/*
 * Turns each request into one JSON object, appends it to the file if one is open, and keeps it in
 * a queue that drops its oldest entry when full. The sequence number given in record() is what
 * toJson() filters by, so a test can ask for just what came after a known point.
 */
#include "request_log.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

RequestLog::RequestLog(std::size_t capacity) : m_capacity(capacity) {}

bool RequestLog::openFile(const QString &path, QString *error)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        *error = m_file.errorString();
        return false;
    }
    return true;
}

void RequestLog::record(const HttpRequest &request)
{
    QJsonArray headers;
    // An array of pairs, not an object, keeps the order of the headers and any repeated names.
    for (const auto &[name, value] : request.headers)
        headers.append(QJsonArray{QString::fromLatin1(name), QString::fromUtf8(value)});
    QJsonObject entry{
        {QStringLiteral("seq"), m_nextSeq++},
        {QStringLiteral("time_ms"), QDateTime::currentMSecsSinceEpoch()},
        {QStringLiteral("peer_port"), int(request.peerPort)},
        {QStringLiteral("method"), QString::fromLatin1(request.method)},
        {QStringLiteral("target"), QString::fromUtf8(request.target)},
        {QStringLiteral("path"), request.path},
        {QStringLiteral("version"), QString::fromLatin1(request.version)},
        {QStringLiteral("headers"), headers},
        {QStringLiteral("head"), QString::fromUtf8(request.head)},
    };
    if (m_file.isOpen()) {
        m_file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
        // Flushed per request so that another process can read the line at once.
        m_file.flush();
    }
    m_entries.push_back(std::move(entry));
    if (m_entries.size() > m_capacity)
        m_entries.pop_front();
}

QByteArray RequestLog::toJson(qint64 sinceSeq) const
{
    QJsonArray requests;
    for (const QJsonObject &entry : m_entries) {
        if (entry.value(QStringLiteral("seq")).toInteger() > sinceSeq)
            requests.append(entry);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("requests"), requests}}).toJson(QJsonDocument::Compact);
}

void RequestLog::clear()
{
    // m_nextSeq keeps counting, so a since value taken before the clear still works.
    m_entries.clear();
}

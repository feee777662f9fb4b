#pragma once

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

// Answers that take a while on a large catalogue (whole lists, playlists) are
// built once on a worker thread and then served as the same bytes. Requests
// that come while one is being built wait for it. Used from the server's thread.
class AnswerCache : public QObject {
    Q_OBJECT
public:
    using Builder = std::function<QByteArray()>;
    using Done = std::function<void(QByteArray)>;

    explicit AnswerCache(QObject *parent = nullptr) : QObject(parent) {}
    // build runs on a worker thread: it must only read thread-safe data.
    void get(const QString &key, Builder build, Done done);

private:
    QHash<QString, QFuture<QByteArray>> m_answers;
};

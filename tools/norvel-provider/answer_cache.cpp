/*
 * Builds the answer for a key once on a worker thread and keeps its future, so later requests
 * share the same bytes.
 */
#include "answer_cache.h"

#include <QFutureWatcher>
#include <QtConcurrent>

void AnswerCache::get(const QString &key, Builder build, Done done)
{
    auto it = m_answers.find(key);
    if (it == m_answers.end())
        it = m_answers.insert(key, QtConcurrent::run(std::move(build)));
    const QFuture<QByteArray> future = *it;
    // A finished answer calls done before get returns; otherwise done comes later, from the event
    // loop.
    if (future.isFinished()) {
        done(future.result());
        return;
    }
    auto *watcher = new QFutureWatcher<QByteArray>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [watcher, done = std::move(done)] {
        done(watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(future);
}

#pragma once

#include "guide/guide_store.h"

#include <QList>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Writes an import's batches into the guide store on a thread of its own, so reading
// (and inflating) the next bytes goes on while the last batch is written: on two cores
// the import takes about as long as the slower half. At most two batches wait, which
// bounds the memory a fast reader can take ahead of a slow disk. Between add() and
// drain() the store belongs to the writer's thread.
class GuideWriter {
public:
    explicit GuideWriter(GuideStore &store);
    ~GuideWriter(); // writes what was queued, then ends its thread
    GuideWriter(const GuideWriter &) = delete;
    GuideWriter &operator=(const GuideWriter &) = delete;

    // Queues a batch, waiting while two wait; false once a write failed (see error()).
    bool add(QList<XmltvChannel> channels, QList<XmltvProgramme> programmes);
    // Waits until every queued batch is written; false when one failed.
    bool drain();
    QString error() const;

private:
    struct Batch {
        QList<XmltvChannel> channels;
        QList<XmltvProgramme> programmes;
    };
    void run();

    GuideStore &m_store;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_queue;
    bool m_writing = false;
    bool m_closing = false;
    QString m_error;
    std::thread m_thread;
};

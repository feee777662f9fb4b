#pragma once

#include "storage/box_database.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

// The store's one background thread that puts box writes on disk. Writes are applied in the
// order they were queued; whatever is pending when the thread wakes goes to disk as one
// transaction per box, so a burst of small writes costs one sync.
// Thread contract: enqueue() and flush() may be called from any thread. The destructor drains
// the queue before the thread ends.
class BoxWriter {
public:
    BoxWriter();
    ~BoxWriter();
    BoxWriter(const BoxWriter &) = delete;
    BoxWriter &operator=(const BoxWriter &) = delete;

    void enqueue(std::shared_ptr<BoxDatabase> database, BoxWrite write);
    // Blocks until everything queued before the call is on disk (or has failed).
    void flush();

private:
    struct Pending {
        std::shared_ptr<BoxDatabase> database;
        BoxWrite write;
    };

    void run();
    static void applyBatch(const std::deque<Pending> &batch);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Pending> m_queue;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

#include "storage/box_writer.h"

#include <QHash>

BoxWriter::BoxWriter() : m_thread([this] { run(); }) {}

BoxWriter::~BoxWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void BoxWriter::enqueue(std::shared_ptr<BoxDatabase> database, BoxWrite write)
{
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back({std::move(database), std::move(write)});
    }
    m_wake.notify_one();
}

void BoxWriter::flush()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

void BoxWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty()) // stopping, and nothing left to write
            return;
        std::deque<Pending> batch;
        batch.swap(m_queue);
        m_busy = true;
        lock.unlock();

        applyBatch(batch);
        batch.clear(); // the last reference to a box's database may go here

        lock.lock();
        m_busy = false;
        if (m_queue.empty())
            m_idle.notify_all();
    }
}

void BoxWriter::applyBatch(const std::deque<Pending> &batch)
{
    // Group by box, keeping each box's order; only the last write of a key (or the writes after
    // a clear) need to reach the disk, which spares rewriting a large value that was replaced.
    std::vector<BoxDatabase *> order;
    QHash<BoxDatabase *, std::vector<const BoxWrite *>> writesOf;
    QHash<BoxDatabase *, QHash<QString, size_t>> lastIndexOf;
    for (const Pending &pending : batch) {
        BoxDatabase *database = pending.database.get();
        if (!writesOf.contains(database))
            order.push_back(database);
        std::vector<const BoxWrite *> &writes = writesOf[database];
        QHash<QString, size_t> &lastIndex = lastIndexOf[database];
        if (pending.write.kind == BoxWrite::Kind::clear) {
            writes.clear();
            lastIndex.clear();
        } else {
            if (const auto earlier = lastIndex.constFind(pending.write.key); earlier != lastIndex.cend())
                writes[*earlier] = nullptr;
            lastIndex.insert(pending.write.key, writes.size());
        }
        writes.push_back(&pending.write);
    }
    for (BoxDatabase *database : order) {
        std::vector<const BoxWrite *> writes = writesOf.value(database);
        std::erase(writes, nullptr);
        // A failed transaction (disk full, file locked by another process) leaves the file as it
        // was; the values stay in memory and the next write of a key tries again. There is no
        // one to tell: writers never wait for an answer.
        database->apply(writes);
    }
}

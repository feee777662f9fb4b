/*
 * Hands batches from a producer to one background thread through a short queue under a mutex. add
 * waits for room, run takes batches in order and writes them to the store with the lock released,
 * and drain waits for the last one. The first failure is kept and ends both waits.
 */
#include "guide/guide_writer.h"

namespace {

constexpr size_t kMaxWaiting = 2;

} // namespace

GuideWriter::GuideWriter(GuideStore &store) : m_store(store), m_thread([this] { run(); }) {}

GuideWriter::~GuideWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

bool GuideWriter::add(QList<XmltvChannel> channels, QList<XmltvProgramme> programmes)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.size() < kMaxWaiting || !m_error.isEmpty(); });
    if (!m_error.isEmpty())
        return false;
    m_queue.push_back({std::move(channels), std::move(programmes)});
    lock.unlock();
    m_changed.notify_all();
    return true;
}

bool GuideWriter::drain()
{
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough: the last batch leaves it before it is written, and m_writing
    // covers that gap.
    m_changed.wait(lock, [this] { return (m_queue.empty() && !m_writing) || !m_error.isEmpty(); });
    return m_error.isEmpty();
}

QString GuideWriter::error() const
{
    const std::lock_guard lock(m_mutex);
    return m_error;
}

void GuideWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_queue.empty() || m_closing; });
        if (m_queue.empty())
            return; // closing, everything written
        Batch batch = std::move(m_queue.front());
        m_queue.pop_front();
        m_writing = true;
        const bool failed = !m_error.isEmpty();
        // Released for the slow write, so the producer can use the place just freed.
        lock.unlock();
        m_changed.notify_all();
        // After a failure the rest is dropped: the import is lost anyway.
        const bool written = failed || (m_store.addChannels(batch.channels) && m_store.addProgrammes(batch.programmes));
        const QString error = written ? QString() : m_store.error();
        // Frees the rows before the lock is taken again.
        batch = {};
        lock.lock();
        m_writing = false;
        if (!written && m_error.isEmpty())
            m_error = error;
        m_changed.notify_all();
    }
}

#include "mpv/mpv_handle.h"

#include "mpv/mpv_library.h"

#include <clocale>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// Threads that close mpv instances; joined at exit so none outlives the process's statics.
class Closers {
public:
    ~Closers()
    {
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(m_mutex);
            threads.swap(m_threads);
        }
        for (std::thread &thread : threads)
            thread.join();
    }

    void close(mpv_handle *mpv)
    {
        std::lock_guard lock(m_mutex);
        // Finished ones are joined here so the list stays short.
        std::erase_if(m_threads, [this](std::thread &thread) {
            if (!m_done.contains(thread.get_id()))
                return false;
            m_done.erase(thread.get_id());
            thread.join();
            return true;
        });
        m_threads.emplace_back([this, mpv] {
            libmpv().mpv_terminate_destroy(mpv);
            std::lock_guard lock(m_mutex);
            m_done.insert(std::this_thread::get_id());
        });
    }

private:
    std::mutex m_mutex;
    std::vector<std::thread> m_threads;
    std::set<std::thread::id> m_done;
};

Closers &closers()
{
    static Closers instance;
    return instance;
}

} // namespace

std::shared_ptr<MpvHandle> MpvHandle::create()
{
    if (!MpvLibrary::instance().isLoaded())
        return nullptr;
    closers(); // constructed before any instance, so destroyed after the last one is closed
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle *mpv = libmpv().mpv_create();
    if (!mpv)
        return nullptr;
    return std::shared_ptr<MpvHandle>(new MpvHandle(mpv));
}

MpvHandle::~MpvHandle()
{
    closers().close(m_mpv);
}

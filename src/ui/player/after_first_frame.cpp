#include "ui/player/after_first_frame.h"

AfterFirstFrame::AfterFirstFrame(PlayerEngine &engine, QObject *parent) : QObject(parent)
{
    m_patience.setSingleShot(true);
    m_patience.setInterval(kPatienceMs);
    connect(&m_patience, &QTimer::timeout, this, &AfterFirstFrame::flush);
    // Queued: the frame is drawn, and those who time it have seen it, before the work runs.
    connect(&engine, &PlayerEngine::firstFrame, this, &AfterFirstFrame::flush, Qt::QueuedConnection);
    connect(&engine, &PlayerEngine::errorOccurred, this, &AfterFirstFrame::flush, Qt::QueuedConnection);
}

void AfterFirstFrame::defer(const QString &name, std::function<void()> work)
{
    const auto same =
        std::find_if(m_work.begin(), m_work.end(), [&name](const auto &item) { return item.first == name; });
    if (same != m_work.end())
        m_work.erase(same);
    m_work.append({name, std::move(work)});
    m_patience.start();
}

void AfterFirstFrame::flush()
{
    m_patience.stop();
    // Work may defer more work, which then waits for the next frame.
    const auto work = std::exchange(m_work, {});
    for (const auto &[name, run] : work)
        run();
}

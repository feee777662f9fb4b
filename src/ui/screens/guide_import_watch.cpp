/*
 * Polls a percentage function on a timer and turns its changes into signals.
 */
#include "ui/screens/guide_import_watch.h"

using namespace std::chrono_literals;

GuideImportWatch::GuideImportWatch(std::function<int()> percentNow, QObject *parent)
    : QObject(parent), m_percentNow(std::move(percentNow))
{
    m_timer.setInterval(500ms);
    connect(&m_timer, &QTimer::timeout, this, &GuideImportWatch::check);
}

void GuideImportWatch::check()
{
    const int now = m_percentNow();
    // Must be worked out before m_percent is overwritten: going from 40 to -2 ends an import,
    // while -2 again does not.
    const bool ended = active() && now == -2;
    if (now != m_percent) {
        m_percent = now;
        Q_EMIT changed();
    }
    if (active())
        m_timer.start();
    else
        m_timer.stop();
    if (ended)
        Q_EMIT finished();
}

/*
 * Records boot-clock times of start-up moments and reports them relative to the process start. The
 * router's signal sets one flag, the render thread's synchronising step passes it on to a second,
 * and the next swapped frame then counts as home's first. Frame and catalogue times are written
 * only while still 0, so later frames and loads leave them alone.
 */
#include "ui/journey/start_up_watch.h"

#include "blocs/content_bloc.h"
#include "ui/navigation/page_table.h"
#include "ui/navigation/router.h"

#include <QFile>
#include <QQuickWindow>

#include <ctime>
#include <unistd.h>

namespace {

qint64 bootClockNs()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Field 22 of /proc/self/stat, in boot-clock nanoseconds; 0 when unreadable. The
// fields are counted after the command name, which may hold spaces and brackets.
qint64 processStartNs()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // The +2 steps over the bracket and the space after it, so the list begins at field 3 and
    // field 22 sits at index 19.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    constexpr int kStartTime = 22 - 3; // fields 1 and 2 are before the bracket
    if (fields.size() <= kStartTime)
        return 0;
    // At 100 ticks a second one tick is 10,000,000 ns, so 1,234 ticks become 12.34 s.
    return fields[kStartTime].toLongLong() * (1'000'000'000 / sysconf(_SC_CLK_TCK));
}

qint64 startNs()
{
    static const qint64 start = processStartNs();
    return start;
}

double msSinceStart(qint64 ns)
{
    // Cuts to whole microseconds first: 1,234,567,890 ns after the start gives 1234.567.
    return double((ns - startNs()) / 1000) / 1000.0;
}

} // namespace

StartUpWatch::StartUpWatch(QQuickWindow &window, Router &router, std::shared_ptr<ContentBloc> content)
    : QObject(&window), m_content(std::move(content)), m_windowNs(bootClockNs())
{
    startNs();
    connect(&router, &Router::stackChanged, this, [this, &router] {
        if (router.top() == PageTable::homeScreen)
            m_homeOnTop = true;
    });
    // Home is shown by the first frame whose scene was taken after it went on top.
    connect(
        &window, &QQuickWindow::afterSynchronizing, this,
        [this] {
            if (m_homeOnTop)
                m_homeSynced = true;
        },
        Qt::DirectConnection);
    // Direct, so the clock is read as the frame is swapped; a queued call would add the wait for
    // this object's thread.
    connect(
        &window, &QQuickWindow::frameSwapped, this,
        [this] {
            const qint64 now = bootClockNs();
            qint64 none = 0;
            m_firstFrameNs.compare_exchange_strong(none, now);
            // A failed exchange writes the stored time into none, so it must be 0 again before the
            // second field is tried.
            none = 0;
            if (m_homeSynced)
                m_homeFrameNs.compare_exchange_strong(none, now);
        },
        Qt::DirectConnection);
    m_contentListener = m_content->listen([this](const ContentState &state) {
        if (state.status == ContentProcessStatus::LOADED && m_catalogueNs == 0)
            m_catalogueNs = bootClockNs();
    });
}

StartUpWatch::~StartUpWatch()
{
    // The callback captures this, so it must be taken off before the object goes.
    m_content->unlisten(m_contentListener);
}

QJsonObject StartUpWatch::report() const
{
    QJsonObject report{{QStringLiteral("windowMs"), msSinceStart(m_windowNs)}};
    const auto add = [&report](const QString &key, qint64 ns) {
        if (ns > 0)
            report.insert(key, msSinceStart(ns));
    };
    add(QStringLiteral("firstFrameMs"), m_firstFrameNs);
    add(QStringLiteral("homeFirstFrameMs"), m_homeFrameNs);
    add(QStringLiteral("catalogueLoadedMs"), m_catalogueNs);
    return report;
}

double StartUpWatch::sinceExecMs()
{
    return msSinceStart(bootClockNs());
}

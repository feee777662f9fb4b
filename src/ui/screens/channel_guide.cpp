/*
 * Keeps a short slice of one channel's guide, starting at the programme on air. show() empties the
 * slice and fetches a new one, a finished guide import fetches again, and dropEnded() trims what
 * has gone by. Replies can arrive late, so fetch() accepts one only if its channel is still the
 * one shown.
 */
#include "ui/screens/channel_guide.h"

#include "guide/m3u_guide.h"
#include "repositories/content_repository.h"
#include "repositories/util_repository.h"

#include <QDateTime>
#include <QPointer>
#include <QVariantMap>

ChannelGuide::ChannelGuide(ContentRepository &content, const UtilRepository &util, QObject *parent)
    : QObject(parent), m_content(content), m_util(util),
      m_import([&content] { return content.m3uGuide().importPercent(); })
{
    connect(&m_import, &GuideImportWatch::finished, this, [this] {
        // The old slice stays visible until the new reply replaces it.
        if (m_channel)
            fetch(m_channel);
    });
}

QVariantList ChannelGuide::rows() const
{
    QVariantList rows;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const auto &programme : m_programmes) {
        // Worked out from the clock at each call, with both ends excluded: a programme from 1000
        // to 1600 is current from 1001 to 1599.
        const bool current =
            programme->startTimestamp.toLongLong() < now && now < programme->stopTimestamp.toLongLong();
        rows.append(QVariantMap{{QStringLiteral("time"), m_util.getProgramTime(programme->startTimestamp)
                                                             + QStringLiteral(" - ")
                                                             + m_util.getProgramTime(programme->stopTimestamp)},
                                {QStringLiteral("title"), UtilRepository::decodeBase64(programme->title)},
                                {QStringLiteral("current"), current}});
    }
    return rows;
}

void ChannelGuide::show(ChannelModelPtr channel)
{
    m_channel = std::move(channel);
    // Emptied and announced before the fetch, so the previous channel's programmes do not stand
    // beside the new one while it is under way.
    m_programmes.clear();
    Q_EMIT changed();
    m_import.check();
    if (m_channel)
        fetch(m_channel);
}

QCoro::Task<> ChannelGuide::fetch(ChannelModelPtr channel)
{
    QPointer<ChannelGuide> self(this);
    const ProgramGuide guide = co_await m_content.getPrograms(channel->id);
    // After show(A) and show(B), a late reply for A fails the channel test and is dropped. So is a
    // reply with no current programme, as the slice would have no start.
    if (!self || channel != m_channel || !guide.programs || !guide.currentProgram)
        co_return;
    const QList<ProgramModelPtr> &all = *guide.programs;
    // indexOf() gives -1 for a programme not in the list, and the slice then starts at 0. Of 40
    // programmes with the current one at 12 it takes 12 to 21; with it at 35, the last five.
    const qsizetype from = std::max<qsizetype>(0, all.indexOf(guide.currentProgram));
    m_programmes = all.mid(from, kMaxProgrammes);
    // The channel record gets the slice before fetched() goes out, as that signal makes the player
    // show its programmes.
    channel->programs = m_programmes;
    channel->currentProgram = guide.currentProgram;
    Q_EMIT changed();
    Q_EMIT fetched();
}

void ChannelGuide::dropEnded()
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Finds the first programme that has not ended; a stop equal to now counts as ended. An empty
    // slice gives cbegin() too, so it returns below without asking again.
    const auto onAir =
        std::find_if(m_programmes.cbegin(), m_programmes.cend(),
                     [now](const ProgramModelPtr &programme) { return now < programme->stopTimestamp.toLongLong(); });
    if (onAir == m_programmes.cbegin())
        return;
    m_programmes.erase(m_programmes.cbegin(), onAir);
    Q_EMIT changed();
    // Watched past the end of what was fetched: the guide is asked again.
    if (m_programmes.isEmpty() && m_channel)
        fetch(m_channel);
}

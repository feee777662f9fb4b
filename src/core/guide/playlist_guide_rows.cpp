/*
 * Answers the guide grid's questions about rows, title searches and guide channel names on a
 * single pool thread, where GuideRowsWorker keeps the store connection and the channel matches.
 * Each question first runs followPlaylist, so a changed store path reaches the worker ahead of the
 * question itself; ask then brings the answer back as a queued call. When the store has no
 * programmes and a channel fetch is set, answerFromStore parks the question in m_waiting, and
 * fetchChannel coroutines fill m_fetched until the rows can be sent. That fetch state belongs to
 * the UI thread and the worker never touches it.
 */
#include "guide/playlist_guide_rows.h"

#include "guide/guide_choices.h"
#include "guide/guide_store.h"
#include "repositories/util_repository.h"
#include "storage/storage_repository.h"

#include <QDateTime>
#include <QPointer>

#include <algorithm>

namespace {

// What the worker keeps of a playlist channel: copies, so that the records stay the UI
// thread's.
struct RowsChannel {
    QString streamId;
    // The store matches by this and the title together, so both are copied.
    QString epgId;
    QString title;
    // Decides the archive marks, and the largest one decides how far back a search reads.
    int archiveDays = 0;
};

// The archive mark is worked out for the given now, so the same programme may be marked otherwise
// in a later answer.
GuideCell cellOf(const GuideProgramme &programme, qint64 now, int archiveDays)
{
    return {programme.start, programme.stop, programme.title, programme.description,
            ChannelModel::inArchive(programme.start, programme.stop, now, archiveDays)};
}

// A provider's own guide of a channel as cells, by start.
QList<GuideCell> cellsOf(const ProgramGuide &guide)
{
    // The caller has checked that guide.programs is set. Times come as text, and one that is no
    // number becomes 0 and sorts to the front.
    QList<GuideCell> cells;
    for (const ProgramModelPtr &programme : *guide.programs)
        cells.append({programme->startTimestamp.toLongLong(), programme->stopTimestamp.toLongLong(),
                      UtilRepository::decodeBase64(programme->title),
                      UtilRepository::decodeBase64(programme->description), programme->hasArchive});
    // Stable, so programmes with the same start keep the provider's order.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const GuideCell &a, const GuideCell &b) { return a.start < b.start; });
    return cells;
}

} // namespace

// The store side: lives on the pool's one thread (used by one task at a time).
class GuideRowsWorker {
public:
    struct Rows {
        QList<GuideRow> rows;
        // Stays true when no store could be opened, which lets the UI side turn to channel fetches
        // in that case too.
        bool guideEmpty = true;
    };

    void open(const QString &path)
    {
        // The old connection closes here, but the new one opens only when store() is first asked,
        // on the pool's thread.
        m_store.reset();
        m_path = path;
        forgetMatches();
    }

    void setChannels(QList<RowsChannel> channels, QHash<QString, QString> choices)
    {
        m_channels = std::move(channels);
        m_choices = std::move(choices);
        // Positions hold only for the list just taken over, so the index is rebuilt with it. For a
        // repeated stream id the last position stays.
        m_index.clear();
        m_maxArchiveDays = 0;
        for (qsizetype i = 0; i < m_channels.size(); ++i) {
            m_index.insert(m_channels[i].streamId, int(i));
            m_maxArchiveDays = std::max(m_maxArchiveDays, m_channels[i].archiveDays);
        }
        forgetMatches();
    }

    // Every channel matched ahead of a search.
    void prepareSearch()
    {
        // matchAll uses m_store without a check, so the store must have opened first.
        if (store())
            matchAll();
    }

    void choose(const QString &streamId, const QString &guideChannelId)
    {
        // An empty guide channel takes the choice back, and the channel is matched automatically
        // again.
        if (guideChannelId.isEmpty())
            m_choices.remove(streamId);
        else
            m_choices.insert(streamId, guideChannelId);
        forgetMatches();
    }

    void forgetMatches()
    {
        // The tables and m_allMatched have to be reset together: matchAll appends to
        // m_byGuideChannel, so a second run over old entries would list channels twice.
        m_matches.clear();
        m_byGuideChannel.clear();
        m_allMatched = false;
        m_hasProgrammes.reset();
    }

    Rows rows(const QStringList &streamIds, qint64 from, qint64 to, qint64 now)
    {
        Rows out;
        out.rows.reserve(streamIds.size());
        GuideStore *guide = store();
        QStringList guideChannels;
        for (const QString &id : streamIds) {
            // One row for each id asked, in the same order and with repeats. The loop below relies
            // on rows, guideChannels and programmes sharing positions, so an unmatched id still
            // takes a place with an empty string.
            out.rows.append({id, false, {}});
            guideChannels.append(guide ? guideChannelOf(id) : QString());
        }
        if (!guide)
            return out;
        // Asked once and remembered until forgetMatches, which an ended import reaches through
        // reload().
        if (!m_hasProgrammes)
            m_hasProgrammes = guide->hasProgrammes();
        out.guideEmpty = !*m_hasProgrammes;
        const QList<QList<GuideProgramme>> programmes = guide->programmes(guideChannels, from, to);
        for (qsizetype i = 0; i < streamIds.size(); ++i) {
            // The row keeps matched false, which tells a channel without a guide from a matched
            // one with nothing in this range.
            if (guideChannels[i].isEmpty())
                continue;
            GuideRow &row = out.rows[i];
            row.matched = true;
            const int days = archiveDaysOf(row.streamId);
            for (const GuideProgramme &programme : programmes[i])
                row.cells.append(cellOf(programme, now, days));
        }
        return out;
    }

    QList<GuideSearchHit> search(const QString &text, qint64 from, bool withArchive, int limit, qint64 now)
    {
        QList<GuideSearchHit> hits;
        GuideStore *guide = store();
        if (!guide || limit <= 0)
            return hits;
        matchAll();
        // The bound must suit the channel with the longest archive: from 1000000 and 7 days give
        // 395200. The callback then holds each programme against its own channel's archive days.
        const qint64 lowest = withArchive ? from - qint64(m_maxArchiveDays) * 86400 : from;
        guide->findTitles(text, lowest, [&](const QString &channel, const GuideProgramme &programme) {
            // Several playlist channels may share one guide channel. The first in playlist order
            // that qualifies takes the hit, and the break keeps the programme from being listed
            // once for each of them.
            for (const int index : m_byGuideChannel.value(channel)) {
                const RowsChannel &owner = m_channels[index];
                const bool archived = ChannelModel::inArchive(programme.start, programme.stop, now, owner.archiveDays);
                if (programme.start >= from || (withArchive && archived)) {
                    hits.append({owner.streamId, cellOf(programme, now, owner.archiveDays)});
                    break;
                }
            }
            // False once the list holds limit hits; one call adds at most one of them.
            return hits.size() < limit;
        });
        return hits;
    }

    QList<GuideChannelName> guideChannels(const QString &filter, int limit)
    {
        GuideStore *guide = store();
        return guide ? guide->channelNames(filter, limit) : QList<GuideChannelName>();
    }

private:
    GuideStore *store()
    {
        // While m_store is null each call tries to open it again, so a guide that appears later is
        // picked up. An empty path means no playlist store, and the result is null.
        if (!m_store && !m_path.isEmpty()) {
            QString error;
            m_store = GuideStore::open(m_path, &error);
        }
        return m_store.get();
    }

    int archiveDaysOf(const QString &streamId) const
    {
        const int index = m_index.value(streamId, -1);
        // An id outside the playlist counts as having no archive days.
        return index < 0 ? 0 : m_channels[index].archiveDays;
    }

    // The user's choice, else the guide's channel by id or name; "" for none.
    QString guideChannelOf(const QString &streamId)
    {
        // Choices come first and are not copied into m_matches, so a choice counts even where an
        // automatic match is already remembered.
        if (const auto chosen = m_choices.constFind(streamId); chosen != m_choices.constEnd())
            return *chosen;
        if (const auto known = m_matches.constFind(streamId); known != m_matches.constEnd())
            return *known;
        const int index = m_index.value(streamId, -1);
        const QString found =
            index < 0 ? QString() : m_store->channelFor(m_channels[index].epgId, m_channels[index].title);
        // An empty result is remembered as well, so a channel without a match does not go to the
        // store at each request.
        m_matches.insert(streamId, found);
        return found;
    }

    // Every playlist channel matched at once, for finding its programmes by title.
    void matchAll()
    {
        if (m_allMatched)
            return;
        // Both lists follow the order of m_channels, so position i of the answer belongs to
        // channel i.
        QStringList epgIds, titles;
        for (const RowsChannel &channel : std::as_const(m_channels)) {
            epgIds.append(channel.epgId);
            titles.append(channel.title);
        }
        const QStringList found = m_store->channelsFor(epgIds, titles);
        for (qsizetype i = 0; i < m_channels.size(); ++i) {
            const QString &streamId = m_channels[i].streamId;
            // The reverse table takes the user's choice into account, while m_matches keeps what
            // the store found, because guideChannelOf looks at the choices before it.
            const QString channel = m_choices.value(streamId, found.value(i));
            m_matches.insert(streamId, found.value(i));
            if (!channel.isEmpty())
                m_byGuideChannel[channel].append(int(i));
        }
        m_allMatched = true;
    }

    QString m_path;
    std::unique_ptr<GuideStore> m_store;
    QList<RowsChannel> m_channels;
    // Stream id to position in m_channels.
    QHash<QString, int> m_index;
    QHash<QString, QString> m_choices;
    QHash<QString, QString> m_matches; // stream id to guide channel ("" none), as found
    // Guide channel to positions in m_channels, ascending; whole only while m_allMatched is true.
    QHash<QString, QList<int>> m_byGuideChannel;
    bool m_allMatched = false;
    int m_maxArchiveDays = 0;
    // Unset until the first rows question after the matches were forgotten.
    std::optional<bool> m_hasProgrammes;
};

PlaylistGuideRows::PlaylistGuideRows(StorageRepository &storage, QObject *parent)
    : GuideRowsSource(parent), m_storage(storage), m_worker(std::make_shared<GuideRowsWorker>()),
      m_now([] { return QDateTime::currentSecsSinceEpoch(); })
{
    // With one thread the tasks run one after another, so the worker needs no locks.
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(-1); // one thread for good: its store connection stays with it
}

PlaylistGuideRows::~PlaylistGuideRows()
{
    *m_alive = false;
    // Tasks that have not begun are dropped and the running one is waited for, because tasks made
    // by ask hold a plain pointer to this object.
    m_pool.clear();
    m_pool.waitForDone();
}

// work runs on the pool's thread and may use only the worker and its own captures. deliver runs
// later from the event loop, so the asker already has its ticket when the signal comes.
template <typename Answer>
void PlaylistGuideRows::ask(std::function<Answer(GuideRowsWorker &)> work, std::function<void(Answer)> deliver)
{
    m_pool.start([this, worker = m_worker, work = std::move(work), deliver = std::move(deliver)]() {
        Answer answer = work(*worker);
        // Dropped with this object: the destructor waits for the pool first.
        QMetaObject::invokeMethod(
            this, [deliver, answer = std::move(answer)]() mutable { deliver(std::move(answer)); },
            Qt::QueuedConnection);
    });
}

void PlaylistGuideRows::setClock(std::function<qint64()> now)
{
    // Questions already queued keep the time they were asked at.
    m_now = std::move(now);
}

void PlaylistGuideRows::followPlaylist()
{
    QString path;
    try {
        if (m_storage.hasPlaylistBox())
            path = m_storage.playlistFile(QStringLiteral("guide.sqlite"));
    } catch (const std::exception &) {
        // An empty path is sent on like any other and leaves the worker without a store, so it
        // answers with empty results.
        path.clear();
    }
    if (path == m_storePath)
        return;
    m_storePath = path;
    // The old playlist's question is answered before m_fetched is cleared; the other way round,
    // rows already fetched for it would be lost.
    answerWaiting(true);
    m_fetched.clear();
    m_toFetch.clear();
    m_inFlight.clear();
    m_fetchesStarted = 0;
    // Queued before the caller's own task, so whatever is asked next meets the new store.
    m_pool.start([worker = m_worker, path] { worker->open(path); });
}

void PlaylistGuideRows::setChannels(const QList<ChannelModelPtr> &channels)
{
    followPlaylist();
    QList<RowsChannel> copies;
    copies.reserve(channels.size());
    for (const ChannelModelPtr &channel : channels)
        copies.append({channel->id, channel->epgId, channel->title, channel->archiveDays()});
    // New channels drop the worker's matches, so the next requestRows has to queue the preparation
    // again.
    m_searchPrepared = false;
    // The choices are read here, on the UI thread, and moved into the task, so the worker does not
    // use m_storage.
    m_pool.start([worker = m_worker, copies = std::move(copies), choices = GuideChoices::read(m_storage)]() mutable {
        worker->setChannels(std::move(copies), std::move(choices));
    });
}

quint64 PlaylistGuideRows::requestRows(const QStringList &streamIds, qint64 from, qint64 to)
{
    followPlaylist();
    // Rows, searches and channel names draw from one counter that starts at 1, so a ticket tells
    // its question apart whatever its kind.
    const quint64 ticket = ++m_nextTicket;
    // Taken when asked, not when the worker gets to it, so waiting in the queue does not shift the
    // archive marks.
    const qint64 now = m_now();
    ask<GuideRowsWorker::Rows>(
        [streamIds, from, to, now](GuideRowsWorker &worker) { return worker.rows(streamIds, from, to, now); },
        [this, ticket, streamIds, from, to](GuideRowsWorker::Rows answer) {
            answerFromStore(ticket, streamIds, from, to, std::move(answer.rows), answer.guideEmpty);
        });
    // After the first rows, not before them: matching every channel takes a while on a
    // big playlist, and then the first letter typed in a search need not wait for it.
    if (!m_searchPrepared) {
        m_searchPrepared = true;
        m_pool.start([worker = m_worker] { worker->prepareSearch(); });
    }
    return ticket;
}

quint64 PlaylistGuideRows::search(const QString &text, qint64 from, bool withArchive, int limit)
{
    followPlaylist();
    const quint64 ticket = ++m_nextTicket;
    const qint64 now = m_now();
    ask<QList<GuideSearchHit>>(
        [text, from, withArchive, limit, now](GuideRowsWorker &worker) {
            return worker.search(text, from, withArchive, limit, now);
        },
        [this, ticket](QList<GuideSearchHit> hits) { Q_EMIT searchReady(ticket, hits); });
    return ticket;
}

quint64 PlaylistGuideRows::requestGuideChannels(const QString &filter, int limit)
{
    followPlaylist();
    const quint64 ticket = ++m_nextTicket;
    ask<QList<GuideChannelName>>(
        [filter, limit](GuideRowsWorker &worker) { return worker.guideChannels(filter, limit); },
        [this, ticket](QList<GuideChannelName> channels) { Q_EMIT guideChannelsReady(ticket, channels); });
    return ticket;
}

void PlaylistGuideRows::chooseGuideChannel(const QString &streamId, const QString &guideChannelId)
{
    followPlaylist();
    // Saved for the next setChannels, which reads the choices anew; the worker is told of this one
    // change separately and keeps its channel list.
    GuideChoices::save(m_storage, streamId, guideChannelId);
    m_searchPrepared = false;
    m_pool.start([worker = m_worker, streamId, guideChannelId] { worker->choose(streamId, guideChannelId); });
    // A listener that asks for rows at once queues behind the choose task, so it already sees the
    // new choice.
    Q_EMIT guideChanged();
}

void PlaylistGuideRows::reload()
{
    followPlaylist();
    m_searchPrepared = false;
    m_pool.start([worker = m_worker] { worker->forgetMatches(); });
    Q_EMIT guideChanged();
}

void PlaylistGuideRows::answerFromStore(quint64 ticket, const QStringList &streamIds, qint64 from, qint64 to,
                                        QList<GuideRow> rows, bool guideEmpty)
{
    // The store's rows are final when it has programmes, or when there is no channel fetch to fall
    // back on.
    if (!guideEmpty || !m_fetch) {
        Q_EMIT rowsReady(ticket, rows);
        return;
    }
    // A newer question: the older one gets what there is, and only the newer rows are fetched.
    answerWaiting(true);
    m_waiting = Waiting{ticket, streamIds, from, to};
    // Ids queued for the older question are dropped. Fetches already running go on, and their
    // results are kept for later rows.
    m_toFetch.clear();
    for (const QString &id : streamIds) {
        if (!m_fetched.contains(id) && !m_inFlight.contains(id) && !m_toFetch.contains(id))
            m_toFetch.append(id);
    }
    // Answers at once when all the rows were fetched before, or when no ids were asked.
    answerWaiting(false);
    startFetches();
}

void PlaylistGuideRows::answerWaiting(bool evenIfMissing)
{
    if (!m_waiting)
        return;
    QList<GuideRow> rows;
    for (const QString &id : std::as_const(m_waiting->streamIds)) {
        const auto fetched = m_fetched.constFind(id);
        // One missing row keeps the whole question waiting, unless it is being closed early.
        if (fetched == m_fetched.constEnd() && !evenIfMissing)
            return;
        GuideRow row{id, false, {}};
        if (fetched != m_fetched.constEnd() && fetched->has_value()) {
            row.matched = true;
            for (const GuideCell &cell : **fetched) {
                // Any overlap with the range counts, edges not: for 1000 to 2000 a cell of 990 to
                // 1010 stays and one of 900 to 1000 goes.
                if (cell.stop > m_waiting->from && cell.start < m_waiting->to)
                    row.cells.append(cell);
            }
        }
        rows.append(row);
    }
    // The question is closed before the signal, since a listener may ask again from inside it and
    // find m_waiting in use.
    const quint64 ticket = m_waiting->ticket;
    m_waiting.reset();
    Q_EMIT rowsReady(ticket, rows);
}

void PlaylistGuideRows::startFetches()
{
    while (m_inFlight.size() < kFetches && !m_toFetch.isEmpty()) {
        const QString id = m_toFetch.takeFirst();
        // Entered before the call: the coroutine runs at once up to its first wait, and may finish
        // and remove the id before fetchChannel returns.
        m_inFlight.insert(id);
        ++m_fetchesStarted;
        fetchChannel(id);
    }
}

QCoro::Task<> PlaylistGuideRows::fetchChannel(QString streamId)
{
    // The flag and the path are copied before the wait, to tell afterwards whether this object
    // still lives and still shows the same playlist. On a change the id is left alone, since
    // followPlaylist emptied m_inFlight and the new playlist may be fetching the same id.
    const std::shared_ptr<bool> alive = m_alive;
    const QString path = m_storePath;
    // Made before it is awaited: g++ 12 destroys the by-value arguments of an awaited call twice.
    QCoro::Task<ProgramGuide> asked = m_fetch(streamId);
    const ProgramGuide guide = co_await std::move(asked);
    // Another playlist's channel by the same id is not this one.
    if (!*alive || path != m_storePath)
        co_return;
    m_inFlight.remove(streamId);
    // A provider without a guide for the channel is remembered as nullopt, so it is not asked
    // again.
    m_fetched.insert(streamId, guide.programs ? std::make_optional(cellsOf(guide)) : std::nullopt);
    // The finished fetch may complete the waiting question, and its free place goes to the next
    // queued id.
    answerWaiting(false);
    startFetches();
}

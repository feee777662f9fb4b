#pragma once

#include "guide/guide_rows_source.h"
#include "repositories/content_repository.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QSet>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

class GuideRowsWorker;
class StorageRepository;

// The selected playlist's guide store as the guide grid reads it. Every question goes to a
// worker thread with a store connection of its own and is answered, with its ticket, on
// the UI thread, in the order asked. A row's guide channel is the user's choice, else the
// one matched by guide id, else by name; a programme is marked archive by its channel's
// archive days. While the store has no programmes (a panel without a whole guide), rows
// come from the channel fetch when one is set: only the rows asked, at most kFetches
// requests at a time, each channel fetched once while the playlist stays selected.
// UI thread only.
class PlaylistGuideRows : public GuideRowsSource {
    Q_OBJECT
public:
    using ChannelFetch = std::function<QCoro::Task<ProgramGuide>(QString streamId)>;
    static constexpr int kFetches = 3;

    explicit PlaylistGuideRows(StorageRepository &storage, QObject *parent = nullptr);
    ~PlaylistGuideRows() override;

    void setChannels(const QList<ChannelModelPtr> &channels) override;
    quint64 requestRows(const QStringList &streamIds, qint64 from, qint64 to) override;
    quint64 search(const QString &text, qint64 from, bool withArchive, int limit) override;
    quint64 requestGuideChannels(const QString &filter, int limit) override;
    void chooseGuideChannel(const QString &streamId, const QString &guideChannelId) override;

    // The store's guide was replaced (an import ended): matches are made again.
    void reload();
    // One channel's own guide from the provider, for the rows of a guide without programmes.
    void setChannelFetch(ChannelFetch fetch) { m_fetch = std::move(fetch); }
    // Seconds since the epoch that archive marks are judged at.
    void setClock(std::function<qint64()> now);
    // Channel fetches started since the playlist was selected (tests, the inspect tool).
    int channelFetches() const { return m_fetchesStarted; }

private:
    struct Waiting {
        quint64 ticket = 0;
        QStringList streamIds;
        qint64 from = 0, to = 0;
    };

    // Runs work on the worker; its answer comes back to deliver on this thread.
    template <typename Answer>
    void ask(std::function<Answer(GuideRowsWorker &)> work, std::function<void(Answer)> deliver);
    // The selected playlist's store, told to the worker when it changed.
    void followPlaylist();
    void answerFromStore(quint64 ticket, const QStringList &streamIds, qint64 from, qint64 to, QList<GuideRow> rows,
                         bool guideEmpty);
    // Rows from channel fetches: answers the waiting ticket once all its rows came.
    void answerWaiting(bool evenIfMissing);
    void startFetches();
    QCoro::Task<> fetchChannel(QString streamId);

    StorageRepository &m_storage;
    std::shared_ptr<GuideRowsWorker> m_worker;
    QThreadPool m_pool; // one thread: questions in order, one store connection
    QString m_storePath;
    quint64 m_nextTicket = 0;
    bool m_searchPrepared = false; // every channel's match asked for after the first rows
    std::function<qint64()> m_now;
    ChannelFetch m_fetch;
    std::optional<Waiting> m_waiting;
    QHash<QString, std::optional<QList<GuideCell>>> m_fetched; // nullopt: the provider had none
    QStringList m_toFetch;
    QSet<QString> m_inFlight;
    int m_fetchesStarted = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

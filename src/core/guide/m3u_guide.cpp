/*
 * Keeps one playlist's guide store fresh and answers what a channel shows around now. setCatalogue
 * replaces the channels, settles the store's path and calls refresh when the guide is due; refresh
 * runs a GuideDownload thread and resumes as a coroutine once it has finished. programsOf maps a
 * stream id to a guide channel and reads the store, which is opened on first use. m_download
 * doubles as the sign of an import under way, so a second one is not started while it is set.
 */
#include "guide/m3u_guide.h"

#include "guide/guide_choices.h"
#include "guide/guide_download.h"
#include "runtime/core_log.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QDateTime>

#include <exception>

using namespace std::chrono_literals;

namespace {

const QString kUpdatedKey = QStringLiteral("guide-updated");
const QString kSourcesKey = QStringLiteral("guide-sources");

// The catalogue's period: "0" every time, else days; one day when unset.
int updatePeriodDays(const StorageRepository &storage)
{
    // toInt clears ok for unset or non-numeric text, which gives one day. A stored 0 passes
    // through and makes each catalogue due, by the days <= 0 test in setCatalogue.
    bool ok = false;
    const int days = storage.getCoreData(StorageKeys::contentUpdatePeriod).toInt(&ok);
    return ok ? days : 1;
}

} // namespace

M3uGuide::M3uGuide(StorageRepository &storage) : m_storage(storage) {}

M3uGuide::~M3uGuide()
{
    *m_alive = false;
    // A download in flight stops at its next chunk; its thread must end before its object.
    if (m_download) {
        // The request only sets a flag, so wait() has to follow: a QThread must not be deleted
        // while it runs.
        m_download->requestInterruption();
        m_download->wait();
        delete m_download;
    }
}

void M3uGuide::setCatalogue(const CatalogueLists &catalogue, const QString &userAgent, const QString &userGuideUrl)
{
    // Remembered matches were found by the old channels' guide ids and titles, so both tables go
    // together.
    m_channels.clear();
    m_guideChannels.clear();
    m_choices = GuideChoices::read(m_storage);
    for (const ChannelModelPtr &channel : catalogue.channels)
        m_channels.insert(channel->id, {channel->epgId, channel->title, channel->archiveDays()});
    const QString path = m_storage.playlistFile(QStringLiteral("guide.sqlite"));
    if (path != m_storePath) {
        m_store.reset();
        m_storePath = path;
    }
    QStringList urls = catalogue.guideUrls;
    if (!userGuideUrl.isEmpty()) {
        // Removed before it is put in front, so the user's address comes first and only once: [A,
        // B] with B chosen becomes [B, A].
        urls.removeAll(userGuideUrl);
        urls.prepend(userGuideUrl);
    }
    // Without a playlist box there is no guide to keep fresh.
    if (urls.isEmpty() || m_storePath.isEmpty() || m_download || !m_storage.hasPlaylistBox())
        return;
    // Storage calls may throw; then no refresh starts here and the guide there was is still
    // served.
    try {
        // Compared as one text with what the last complete import saved, so a changed order of
        // addresses also makes the guide due.
        const QString sources = urls.join(u'\n');
        const qint64 updated = m_storage.getStringData(kUpdatedKey).toLongLong();
        const int days = updatePeriodDays(m_storage);
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // A guide written before its titles were indexed is imported again.
        const bool due = m_storage.getStringData(kSourcesKey) != sources || updated <= 0 || days <= 0
                         || now - updated >= qint64(days) * 86400 || !store() || !store()->isCurrent();
        if (due)
            refresh(urls, userAgent);
    } catch (const std::exception &error) {
        qCDebug(lcCore) << "guide freshness not checked:" << error.what();
    }
}

QCoro::Task<> M3uGuide::refresh(QStringList urls, QString userAgent)
{
    // The coroutine may resume after this object is gone, so it holds its own share of the flag
    // and reads it before touching a member.
    const std::shared_ptr<bool> alive = m_alive;
    auto *download = new GuideDownload(urls, m_storePath, userAgent);
    m_download = download;
    download->start();
    co_await qCoro(download, &QThread::finished);
    if (!*alive)
        co_return; // the destructor waited for it and deleted it
    m_lastResult = download->result();
    m_download = nullptr;
    delete download;
    // An incomplete import leaves the old stamps alone, so the next catalogue judges the guide by
    // them again.
    if (m_lastResult.complete) {
        try {
            m_storage.saveStringData(kUpdatedKey, QString::number(QDateTime::currentSecsSinceEpoch()));
            m_storage.saveStringData(kSourcesKey, urls.join(u'\n'));
        } catch (const std::exception &error) {
            qCDebug(lcCore) << "guide stamp not saved:" << error.what();
        }
    }
    m_guideChannels.clear();
    if (m_onImported)
        m_onImported();
}

void M3uGuide::reloadChoices()
{
    m_choices = GuideChoices::read(m_storage);
    m_guideChannels.clear();
}

int M3uGuide::importPercent() const
{
    return m_download ? m_download->percent() : -2;
}

QCoro::Task<> M3uGuide::whenImported()
{
    // refresh clears m_download on this same thread; each sleep gives the event loop the chance to
    // resume it.
    while (m_download)
        co_await QCoro::sleepFor(20ms);
}

GuideStore *M3uGuide::store()
{
    if (!m_store && !m_storePath.isEmpty()) {
        QString error;
        m_store = GuideStore::open(m_storePath, &error);
    }
    return m_store.get();
}

ProgramGuide M3uGuide::programsOf(const QString &streamId, bool isOnlyReply, qint64 now)
{
    const auto channel = m_channels.constFind(streamId);
    GuideStore *guide = store();
    if (channel == m_channels.constEnd() || !guide)
        return {};
    QString guideChannel = m_choices.value(streamId, m_guideChannels.value(streamId));
    if (guideChannel.isEmpty()) {
        guideChannel = guide->channelFor(channel->epgId, channel->title);
        if (guideChannel.isEmpty())
            return {};
        // Only a match that was found is remembered; a channel without one is looked up again at
        // the next call.
        m_guideChannels.insert(streamId, guideChannel);
    }
    const int days = channel->archiveDays;
    // With 7 archive days the guide starts 604800 seconds before now; with none it starts 10800
    // seconds before.
    const qint64 archiveFrom = now - qint64(days) * 86400;
    const qint64 from = days > 0 ? archiveFrom : now - 3 * 3600;

    ProgramGuide out;
    // A matched channel without programmes answers with an empty list, while the early returns
    // leave the list unset.
    out.programs.emplace();
    for (const GuideProgramme &programme : guide->programmes(guideChannel, from, now + 86400)) {
        const bool archive = ChannelModel::inArchive(programme.start, programme.stop, now, days);
        if (isOnlyReply && !archive)
            continue;
        // Titles as the provider's guide has them: Base64, decoded where shown.
        auto model = ProgramModel::fromPlain(programme.id, programme.start, programme.stop, programme.title,
                                             programme.description, archive);
        // The first kept programme that spans now wins, so overlapping entries do not replace it.
        if (!out.currentProgram && programme.start < now && now < programme.stop)
            out.currentProgram = model;
        out.programs->append(model);
    }
    return out;
}

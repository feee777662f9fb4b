/*
 * Loads a panel's categories, contents, channels, details and guides over HTTP and caches the
 * lists' raw bytes in the playlist's box. The list getters meet in loadList, which tries the fresh
 * cache, then the network, then a kept copy, and parses on a pool thread. One update stamp covers
 * all the cached lists. To load past the cache, clearLocalContentsData comes before the getters
 * and endLoad after them, because the bytes it sets aside are the fallback in between. The getters
 * for lists log exceptions and answer with an empty list.
 */
#include "repositories/content_repository.h"

#include "guide/m3u_guide.h"
#include "guide/playlist_guide_rows.h"
#include "records/virtual_categories.h"
#include "repositories/program_guide_reader.h"
#include "repositories/simdjson_input.h"
#include "runtime/core_log.h"
#include "runtime/malloc_tuning.h"
#include "storage/personal_lists.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QDateTime>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// The one freshness stamp of all lists and playlists, local time.
const QString kStampFormat = QStringLiteral("yyyy-MM-dd HH");

// Other kinds have no cache entry: the empty key makes getSavedData return before it touches
// storage.
QString cacheKey(ContentsType kind, bool isCategories)
{
    switch (kind) {
    case ContentsType::movie:
        return isCategories ? StorageKeys::savedMovieCategories : StorageKeys::savedMovies;
    case ContentsType::series:
        return isCategories ? StorageKeys::savedSeriesCategories : StorageKeys::savedSeries;
    case ContentsType::channel:
        return isCategories ? StorageKeys::savedChannelCategories : StorageKeys::savedChannels;
    default:
        return {};
    }
}

// The empty answer for other kinds makes getCategories stop before any request.
QString categoriesAction(ContentsType kind)
{
    switch (kind) {
    case ContentsType::movie:
        return QStringLiteral("get_vod_categories");
    case ContentsType::series:
        return QStringLiteral("get_series_categories");
    case ContentsType::channel:
        return QStringLiteral("get_live_categories");
    default:
        return {};
    }
}

// Big lists are parsed on a pool thread so that the UI keeps drawing meanwhile.
template <typename Work> QCoro::Task<std::invoke_result_t<Work>> offThread(const Work &work)
{
    // run takes its own copy of the work, and the callers keep theirs in a local until the await
    // ends, so the reference parameter stays valid.
    QFuture<std::invoke_result_t<Work>> done = QtConcurrent::run(work);
    co_return co_await done;
}

// Absent, empty or unreadable means the default of one day.
int updatePeriodDays(const StorageRepository &storage)
{
    bool ok = false;
    const int days = storage.getCoreData(StorageKeys::contentUpdatePeriod).toInt(&ok);
    return ok ? days : 1;
}

} // namespace

ContentRepository::ContentRepository(std::unique_ptr<QNetworkAccessManager> http, StorageRepository &storage)
    : m_http(std::move(http)), m_storage(storage), m_m3uGuide(std::make_unique<M3uGuide>(storage)),
      m_guideRows(std::make_unique<PlaylistGuideRows>(storage))
{
    // A finished import changes what the rows are built from, so they are read again. The
    // connection below carries news the other way, from the rows to the guide.
    m_m3uGuide->setOnImported([this] { m_guideRows->reload(); });
    // A choice made in the grid holds for the live screen's guide too.
    QObject::connect(m_guideRows.get(), &GuideRowsSource::guideChanged, m_guideRows.get(),
                     [this] { m_m3uGuide->reloadChoices(); });
}

ContentRepository::~ContentRepository() = default;

void ContentRepository::setAccount(ProviderAccount account)
{
    m_account = std::move(account);
    // Stays empty for an M3U playlist. It is handed over even then, so that a fetch set for an
    // earlier panel account does not remain.
    PlaylistGuideRows::ChannelFetch fetch;
    // A panel without a whole guide still answers for one channel.
    if (!m_account.isM3uPlaylist)
        fetch = [this](QString streamId) { return getPrograms(std::move(streamId)); };
    m_guideRows->setChannelFetch(std::move(fetch));
}

GuideRowsSource &ContentRepository::guideRows()
{
    return *m_guideRows;
}

// Points the XMLTV guide at the panel's own address for the given channels. M3U playlists,
// incomplete accounts and empty channel lists leave the guide as it was.
void ContentRepository::refreshPanelGuide(const QList<ChannelModelPtr> &channels)
{
    if (m_account.isM3uPlaylist || m_account.serverUrl.isEmpty() || m_account.username.isEmpty() || channels.isEmpty())
        return;
    CatalogueLists catalogue;
    catalogue.channels = channels;
    // Name and password go into a query string: an "&" in a password would start a new parameter
    // if it were not written as "%26". The encoded form is plain ASCII, so Latin-1 reads it
    // exactly.
    const auto encoded = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    catalogue.guideUrls = {m_account.serverUrl + QStringLiteral("/xmltv.php?username=") + encoded(m_account.username)
                           + QStringLiteral("&password=") + encoded(m_account.password)};
    m_m3uGuide->setCatalogue(catalogue, m_account.userAgent);
}

// Looks up one cached list and judges its age. The key is filled in even when there is no data,
// because loadList saves the fetched bytes under it.
SavedData ContentRepository::getSavedData(ContentsType kind, bool isCategories) const
{
    SavedData saved{std::nullopt, cacheKey(kind, isCategories)};
    // No box open: the caller fetches, fails to cache, and answers empty.
    if (saved.key.isEmpty() || !m_storage.hasCoreBox() || !m_storage.hasPlaylistBox())
        return saved;
    try {
        const QDateTime now = QDateTime::currentDateTime();
        const QString stampText = m_storage.getCoreData(StorageKeys::savedContentUpdateDate);
        QByteArray cached = m_storage.getStringBytes(saved.key);
        // The stamp holds whole hours, and so does the comparison. With a period of one day, a
        // stamp of 10 o'clock is fresh until 9:59 the next day (23 full hours) and stale from
        // 10:00 (24). An empty entry counts as stale under any stamp.
        const QDateTime stamp = QDateTime::fromString(stampText, kStampFormat);
        // An unreadable stamp counts as none: it is renewed instead of failing every load.
        saved.isStale = !stamp.isValid() || cached.isEmpty()
                        || stamp.secsTo(now) / 3600 >= qint64(updatePeriodDays(m_storage)) * 24;
        // Stale bytes are not handed out here; loadList reaches them through keptCopy if the fetch
        // fails.
        if (!saved.isStale)
            saved.data = std::move(cached);
    } catch (const std::exception &error) {
        qCDebug(lcCore) << "saved catalogue not read:" << error.what();
    }
    return saved;
}

// A stamp that cannot be written is only logged, so the load itself goes on.
void ContentRepository::renewUpdateStamp()
{
    try {
        m_storage.saveCoreData(StorageKeys::savedContentUpdateDate,
                               QDateTime::currentDateTime().toString(kStampFormat));
    } catch (const std::exception &error) {
        qCDebug(lcCore) << "update stamp not saved:" << error.what();
    }
}

// Empties the open box's cached lists so that the next load fetches them, and holds the old bytes
// in memory until endLoad.
void ContentRepository::clearLocalContentsData()
{
    try {
        m_cleared.clear();
        // Remembered because the keys are the same in each playlist's box; the bytes may only go
        // back to the one they came from.
        m_clearedBox = m_storage.playlistBox();
        for (const QLatin1String key : StorageKeys::catalogueCacheKeys) {
            // Copied before the entry is blanked, as this is then the only copy left.
            m_cleared.insert(key, m_storage.getStringBytes(key));
            m_storage.saveStringBytes(key, QByteArray());
        }
    } catch (const std::exception &error) {
        qCDebug(lcCore) << "catalogue cache not cleared:" << error.what();
    }
}

// Gives up the bytes set aside. From here on keptCopy has only what storage holds.
void ContentRepository::endLoad()
{
    m_cleared.clear();
    m_clearedBox.clear();
}

// The last known bytes of a list whatever their age: from storage first, otherwise from those set
// aside by clearLocalContentsData.
QByteArray ContentRepository::keptCopy(const QString &key)
{
    QByteArray kept = m_storage.getStringBytes(key);
    // Another playlist's box has other lists under the same keys.
    if (kept.isEmpty() && m_clearedBox == m_storage.playlistBox()) {
        // Written back too, so the list outlasts endLoad and the next start of the app.
        kept = m_cleared.value(key);
        if (!kept.isEmpty())
            m_storage.saveStringBytes(key, kept);
    }
    return kept;
}

// Tells whether there is a list to fall back on, in storage or set aside from this same box. One
// non-empty list of the three is enough; saved categories alone do not count.
bool ContentRepository::hasSavedXtreamCatalogue() const
{
    try {
        for (const QLatin1String key :
             {StorageKeys::savedChannels, StorageKeys::savedMovies, StorageKeys::savedSeries}) {
            if (!m_storage.getStringBytes(key).isEmpty()
                || (m_clearedBox == m_storage.playlistBox() && !m_cleared.value(key).isEmpty()))
                return true;
        }
    } catch (const std::exception &error) {
        qCDebug(lcCore) << "saved catalogue not checked:" << error.what();
    }
    return false;
}

// The kept parser is taken on the calling thread, in the capture, and destroyed on the worker. The
// shared pointer keeps the lambda copyable, and mutable lets it reset its capture.
void ContentRepository::releaseReadBuffers()
{
    // On a worker: unmapping the parser's buffers and trimming the heaps take a while.
    QThreadPool::globalInstance()->start([parser = std::shared_ptr(SimdjsonParserLease::takeKept())]() mutable {
        parser.reset();
        returnFreedMemory(); // with what the lists' bytes and their reading left in the heaps
    });
}

// Appends the suffix to the account's API address. The suffixes begin with "&", so that address
// must already carry a query. The reason for a failure is dropped here; callers that need it use
// download.
QCoro::Task<std::optional<QByteArray>> ContentRepository::fetch(const QString &suffix)
{
    QNetworkRequest request(QUrl(m_account.apiUrl + suffix));
    HttpBody answer = co_await download(request);
    if (QByteArray *body = std::get_if<QByteArray>(&answer))
        co_return std::move(*body);
    co_return std::nullopt;
}

// The request is used before the first suspension and not after it.
QCoro::Task<HttpBody> ContentRepository::download(const QNetworkRequest &request)
{
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(m_http->get(request),
                                                                          [](QNetworkReply *r) { r->deleteLater(); });
    co_await reply.get();
    // Checked before the body is read, so an error page is not passed on as data.
    if (std::optional<LoadFailure> failure = LoadFailure::ofReply(*reply))
        co_return *failure;
    co_return reply->readAll();
}

// The common path of the three list getters. The read function turns bytes into records and runs
// on a pool thread, so it must carry what it needs by value and leave the repository alone.
template <typename Record, typename Read>
QCoro::Task<XtreamList<Record>> ContentRepository::loadList(ContentsType kind, bool isCategories, const QString &action,
                                                            const Read &read)
{
    // Taken once, before any await: its key also decides where the fetched bytes and the kept copy
    // belong.
    const SavedData saved = getSavedData(kind, isCategories);
    // Renewed before the fetch, whatever it brings: the next lists of this load count
    // as fresh (one stamp serves them all).
    if (saved.isStale)
        renewUpdateStamp();
    if (saved.data) {
        // The lambda owns its bytes and its reader. QByteArray shares its data between copies, so
        // even a big list is not duplicated.
        const auto readCache = [bytes = *saved.data, read] { return read(bytes); };
        XtreamList<Record> cached = co_await offThread(readCache);
        // An empty or damaged cache entry is fetched again.
        if (cached.isList && !cached.isEmptyList())
            co_return cached;
    }
    const QString suffix = QStringLiteral("&action=") + action;
    const std::optional<QByteArray> body = co_await fetch(suffix);
    if (!body) {
        // Better the list as it was than none: a provider that is down keeps its catalogue.
        const QByteArray kept = keptCopy(saved.key);
        if (kept.isEmpty())
            co_return {};
        // Read as it stands, with no check of the outcome, since no further source is left to try.
        const auto readKept = [bytes = kept, read] { return read(bytes); };
        co_return co_await offThread(readKept);
    }
    // Whatever the declared content type (many panels say text/html), the body is JSON.
    const auto readBody = [bytes = *body, read] { return read(bytes); };
    // A body that is no list, such as an error object, is returned with isList unset and does not
    // overwrite the saved entry.
    XtreamList<Record> fetched = co_await offThread(readBody);
    // The bytes as the provider sent them; an empty list is asked for again next time.
    if (fetched.isList && !fetched.isEmptyList())
        m_storage.saveStringBytes(saved.key, *body);
    co_return fetched;
}

QCoro::Task<QList<CategoryModelPtr>> ContentRepository::getCategories(ContentsType kind)
{
    const QString action = categoriesAction(kind);
    if (action.isEmpty())
        co_return {};
    try {
        const auto read = [](const QByteArray &json) { return XtreamListReader::readCategories(json); };
        const XtreamList<CategoryModelPtr> list = co_await loadList<CategoryModelPtr>(kind, true, action, read);
        // A provider with no categories still gets the three virtual ones; a reply that is not a
        // list gets none, so the two cases stay distinct.
        if (list.isList)
            co_return VirtualCategories::withVirtualCategories(kind, list.records);
    } catch (const std::exception &error) {
        qCDebug(lcCore) << "categories not loaded:" << error.what();
    }
    co_return {};
}

QCoro::Task<QList<ContentModelPtr>> ContentRepository::getContents(ContentsType kind)
{
    if (kind != ContentsType::movie && kind != ContentsType::series)
        co_return {};
    try {
        const QString action =
            kind == ContentsType::movie ? QStringLiteral("get_vod_streams") : QStringLiteral("get_series");
        // The personal marks are read from storage here, before the work moves to the pool, and
        // travel inside the lambda.
        const auto read = [kind, marks = PersonalMarks::read(m_storage, kind)](const QByteArray &json) {
            return XtreamListReader::readContents(json, kind, marks);
        };
        const XtreamList<ContentModelPtr> list = co_await loadList<ContentModelPtr>(kind, false, action, read);
        // Unlike getCategories this does not look at isList: a failed load and an empty catalogue
        // both give an empty list.
        co_return list.records;
    } catch (const std::exception &error) {
        qCDebug(lcCore) << "contents not loaded:" << error.what();
    }
    co_return {};
}

QCoro::Task<QList<ChannelModelPtr>> ContentRepository::getChannels()
{
    try {
        const QString action = QStringLiteral("get_live_streams");
        // As in getContents, the marks are copied into the reader before it runs on a worker.
        const auto read = [marks = PersonalMarks::read(m_storage, ContentsType::channel)](const QByteArray &json) {
            return XtreamListReader::readChannels(json, marks);
        };
        const XtreamList<ChannelModelPtr> list =
            co_await loadList<ChannelModelPtr>(ContentsType::channel, false, action, read);
        // Done on each channel load, from the cache as well as from the network, so the guide
        // knows the channels being returned.
        refreshPanelGuide(list.records);
        co_return list.records;
    } catch (const std::exception &error) {
        qCDebug(lcCore) << "channels not loaded:" << error.what();
    }
    co_return {};
}

// Any kind other than movie is asked for as a series. Details are not cached, and a failed request
// or a body that is not an object gives an empty object.
QCoro::Task<QJsonObject> ContentRepository::getDetails(ContentsType kind, QString id)
{
    const QString suffix = kind == ContentsType::movie ? QStringLiteral("&action=get_vod_info&vod_id=") + id
                                                       : QStringLiteral("&action=get_series_info&series_id=") + id;
    const std::optional<QByteArray> body = co_await fetch(suffix);
    if (!body)
        co_return {};
    const QJsonDocument document = QJsonDocument::fromJson(*body);
    co_return document.isObject() ? document.object() : QJsonObject();
}

// An M3U playlist is answered from its guide; a panel is asked about the one stream each time.
// Both get the current time in seconds, and the panel's reader also gets the account's time
// offset.
QCoro::Task<ProgramGuide> ContentRepository::getPrograms(QString streamId, bool isOnlyReply)
{
    if (m_account.isM3uPlaylist)
        co_return m_m3uGuide->programsOf(streamId, isOnlyReply, QDateTime::currentSecsSinceEpoch());
    const QString suffix = QStringLiteral("&action=get_simple_data_table&stream_id=") + streamId;
    const std::optional<QByteArray> body = co_await fetch(suffix);
    // A failed request gives an empty guide, the same as a channel without programmes.
    if (!body)
        co_return {};
    co_return ProgramGuideReader::read(*body, QDateTime::currentSecsSinceEpoch(), m_account.timeOffset, isOnlyReply);
}

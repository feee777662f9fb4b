// PlaylistSession's start-up from the account service or the store, and the
// playlists added, edited and deleted there.
#include "session/playlist_session.h"

#include "blocs/content_bloc.h"
#include "blocs/notification_bloc.h"
#include "blocs/playlist_bloc.h"
#include "blocs/theme_bloc.h"
#include "records/notification_model.h"
#include "records/theme_model.h"
#include "repositories/playlist_repository.h"
#include "repositories/util_repository.h"
#include "runtime/app_config.h"
#include "runtime/core_log.h"
#include "runtime/view_context.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QCoro/QCoroTimer>
#include <QJsonArray>
#include <QJsonDocument>

using namespace std::chrono_literals;

namespace {

// Between handing the playlists to their state and selecting one.
constexpr auto kSelectDelay = 50ms;

// A null value counts as missing, but an empty array counts as present: "urls": [] still replaces
// the stored playlists and empties the playlist state.
bool present(const QJsonObject &object, const QString &key)
{
    return object.contains(key) && !object.value(key).isNull();
}

// Text that is empty or not a JSON array gives an empty array rather than an error.
QJsonArray storedArray(const StorageRepository &storage, QLatin1String key)
{
    return QJsonDocument::fromJson(storage.getCoreData(key).toUtf8()).array();
}

QString compactText(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace

// Forms a loop with loadLocalContents, which calls back here when the store has no playlists;
// m_retryCount is what ends it.
QCoro::Task<> PlaylistSession::load(ViewContext &context)
{
    const std::optional<QJsonObject> account = co_await m_playlists.authenticate();
    if (account)
        co_await loadData(false, *account);
    else
        co_await loadLocalContents(context);
}

QCoro::Task<> PlaylistSession::loadData(bool isFromLocal, QJsonObject data)
{
    try {
        if (isFromLocal) {
            // The stored arrays go in under the keys the account service uses, so both sources
            // take the same path below. A key is left out when nothing was stored, which skips its
            // block; notifications are not stored and so are skipped offline.
            data = QJsonObject();
            if (!m_storage.getCoreData(StorageKeys::playlists).isEmpty())
                data.insert(QStringLiteral("urls"), storedArray(m_storage, StorageKeys::playlists));
            if (!m_storage.getCoreData(StorageKeys::themeData).isEmpty())
                data.insert(QStringLiteral("themes"), storedArray(m_storage, StorageKeys::themeData));
        }

        if (present(data, QStringLiteral("themes"))) {
            const QJsonArray array = data.value(QStringLiteral("themes")).toArray();
            m_blocs.theme->loadThemes(ThemeModel::fromJsonList(array));
            // Stores the array as received rather than one rebuilt from the models, in the form
            // storedArray reads back for an offline start.
            m_storage.saveCoreData(StorageKeys::themeData, compactText(array));
        }

        if (present(data, QStringLiteral("notifications"))) {
            const QList<NotificationModelPtr> received =
                NotificationModel::fromJsonList(data.value(QStringLiteral("notifications")).toArray());
            m_blocs.notification->updateNotifications(
                m_util.offerNotifications(received, AppConfig::instance().appType));
        }

        if (present(data, QStringLiteral("urls"))) {
            const QJsonArray array = data.value(QStringLiteral("urls")).toArray();
            const QList<PlayListModelPtr> playlists = PlayListModel::fromJsonList(array);
            // Stored before the first await of this block, so an offline start has the new list
            // even if the selection below does not finish.
            m_storage.saveCoreData(StorageKeys::playlists, compactText(array));
            m_blocs.playList->updatePlayLists(playlists);
            // Suspends and lets the event loop run, so work queued by the playlist state's change
            // gets its turn before the selection starts.
            co_await QCoro::sleepFor(kSelectDelay);
            if (!playlists.isEmpty()) {
                co_await select(QString(), true);
                // select with goHome opens the home screen itself after its delay; going on would
                // open it a second time.
                co_return;
            }
        }
        // Nothing to select: home still opens, where the playlist screen can add one.
        if (m_goHome)
            m_goHome();
    } catch (const std::exception &error) {
        qCDebug(lcCore) << "account not processed:" << error.what();
        // A damaged account ends the processing where it is.
    }
}

QCoro::Task<> PlaylistSession::loadLocalContents(ViewContext &context)
{
    if (!m_storage.getCoreData(StorageKeys::playlists).isEmpty()) {
        AppConfig &config = AppConfig::instance();
        // Put back before loadData, so that the processing and the selection in it already run
        // with the stored device key and MAC address.
        config.deviceKey = m_storage.getCoreData(StorageKeys::deviceKey);
        config.macAddress = m_storage.getCoreData(StorageKeys::macAddress);
        co_await loadData(true, QJsonObject());
        co_return;
    }
    // From a count of 0, the first failed load raises it to 1 and tries again, the second raises
    // it to 2 and tries again, and the third arrives here: three attempts in all. Resetting the
    // count gives "Reload" the same three.
    if (m_retryCount == 2) {
        m_retryCount = 0;
        // The callback keeps a reference to the context and a pointer to the session, so both must
        // still exist when "Reload" is pressed. The task it starts is not awaited and runs on by
        // itself.
        showNoConnectAlert(context, [this, &context] { load(context); });
        co_return;
    }
    ++m_retryCount;
    co_await load(context);
}

void PlaylistSession::showNoConnectAlert(ViewContext &context, std::function<void()> reload)
{
    context.showNoConnectAlert(std::move(reload));
}

QCoro::Task<bool> PlaylistSession::editPlaylist(QString playlistId, QString name, QString url)
{
    // The account service goes first; a null answer leaves the playlist state untouched.
    const PlayListModelPtr playlist = co_await m_playlists.editPlaylist(playlistId, name, url);
    if (!playlist)
        co_return false;
    // Read after the await, so changes made to the list while the service was answering are kept.
    QList<PlayListModelPtr> playlists = m_blocs.playList->state().playlists;
    if (!playlistId.isEmpty()) {
        for (PlayListModelPtr &entry : playlists) {
            if (entry->id == playlistId) {
                // Replaced in place, so the playlist keeps its position. An id that is not in the
                // list changes nothing and still counts as success.
                entry = playlist;
                break;
            }
        }
    } else {
        playlists.append(playlist);
        if (playlists.size() == 1)
            selectPlayList(playlist->id); // runs on by itself
    }
    m_blocs.playList->updatePlayLists(playlists);
    co_return true;
}

QCoro::Task<bool> PlaylistSession::deletePlaylist(QString playlistId)
{
    if (!co_await m_playlists.deletePlaylist(playlistId))
        co_return false;
    // Taken only once the service has deleted the playlist, so the index below belongs to the list
    // as it is now.
    QList<PlayListModelPtr> playlists = m_blocs.playList->state().playlists;
    qsizetype index = -1;
    for (qsizetype i = 0; i < playlists.size(); ++i) {
        if (playlists[i]->id == playlistId) {
            index = i;
            break;
        }
    }
    if (index < 0) // already gone from the list: nothing to move or remove
        co_return true;
    // The selection moves while the list still holds the deleted entry, so the indexes count it.
    // In A, B, C, deleting C (index 2) selects B (index 1); deleting A (index 0) has no
    // predecessor and selects B (index 1). With a single playlist there is no neighbour, so the
    // content is cleared instead.
    if (playlistId == m_blocs.playList->state().selectedPlaylistId) {
        if (playlists.size() <= 1)
            m_blocs.content->clear();
        else
            selectPlayList(playlists[index == 0 ? 1 : index - 1]->id); // runs on by itself
    }
    // Only after the neighbour has been picked: removing first would shift the entries behind
    // index.
    playlists.removeAt(index);
    m_blocs.playList->updatePlayLists(playlists);
    co_return true;
}

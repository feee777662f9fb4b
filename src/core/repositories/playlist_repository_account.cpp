// The account calls of PlaylistRepository: authenticate, the offline start, and
// adding, editing and deleting playlists.
#include "repositories/playlist_repository.h"

#include "runtime/app_config.h"
#include "runtime/view_context.h"
#include "blocs/content_bloc.h"
#include "blocs/notification_bloc.h"
#include "blocs/playlist_bloc.h"
#include "blocs/theme_bloc.h"
#include "models/notification_model.h"
#include "models/qjson_object_fields.h"
#include "models/record_fields.h"
#include "models/theme_model.h"
#include "repositories/data_encode_repository.h"
#include "repositories/util_repository.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QCoro/QCoroTimer>
#include <QJsonArray>
#include <QJsonDocument>

using namespace std::chrono_literals;

namespace {

const QString kAuthenticatePath = QStringLiteral("authenticate");
const QString kPlaylistsPath = QStringLiteral("/playlists");
const QString kDeletePath = QStringLiteral("/playlists/delete");
const QString kParentControlPath = QStringLiteral("/parent-control/update");

// Between handing the playlists to their state and selecting one.
constexpr auto kSelectDelay = 50ms;

QString textOf(const QJsonObject &object, const char *key)
{
    // The wrapper lets RecordFields read a QJsonObject. An absent value can come back as the text
    // "null" instead of an empty string, which is why load() tests parent_synced for both.
    return RecordFields::textOf(QJsonObjectFields(object), key);
}

bool present(const QJsonObject &object, const QString &key)
{
    // Both tests are needed: value() on a missing key gives an undefined QJsonValue, for which
    // isNull() is false. An empty string, an empty array or false still counts as present.
    return object.contains(key) && !object.value(key).isNull();
}

QJsonArray storedArray(const StorageRepository &storage, QLatin1String key)
{
    // Stored text that is not valid JSON, or is no array, gives an empty array rather than an
    // error.
    return QJsonDocument::fromJson(storage.getCoreData(key).toUtf8()).array();
}

QString compactText(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace

// Both values are read from AppConfig on each call, so load() or loadLocalContents() has to have
// filled them before an account request goes out.
QJsonObject PlaylistRepository::deviceFields() const
{
    // The key proves the device: a MAC address alone is no secret.
    const AppConfig &config = AppConfig::instance();
    return {{QStringLiteral("mac_address"), config.macAddress}, {QStringLiteral("device_key"), config.deviceKey}};
}

// Tries the service first and falls back to the store. Whatever goes wrong on the way (no answer,
// no "data", text that does not decode to an object, an exception) leaves processed false and
// leads to loadLocalContents(), which may call this method again.
QCoro::Task<> PlaylistRepository::load(ViewContext &context)
{
    AppConfig &config = AppConfig::instance();
    bool processed = false;
    QJsonObject account;
    try {
        const QJsonObject request{{QStringLiteral("app_device_id"), config.deviceId},
                                  {QStringLiteral("app_type"), config.appType},
                                  {QStringLiteral("version"), config.appVersion}};
        const std::optional<QJsonObject> answer = co_await m_backend.post(kAuthenticatePath, request);
        if (answer && present(*answer, QStringLiteral("data"))) {
            // The account travels as encoded text inside "data". A value that is not a string
            // becomes empty text here, and anything that does not decode to a JSON object counts
            // as a failed authentication.
            const std::optional<QJsonValue> decoded =
                m_dataEncode.customDecode(answer->value(QStringLiteral("data")).toString());
            if (decoded && decoded->isObject()) {
                account = decoded->toObject();
                config.deviceKey = textOf(account, "device_key");
                // An empty key is not written, so the one stored earlier remains for
                // loadLocalContents(). The same holds for the MAC address below.
                if (!config.deviceKey.isEmpty())
                    m_storage.saveCoreData(StorageKeys::deviceKey, config.deviceKey);
                config.macAddress = textOf(account, "mac_address");
                if (!config.macAddress.isEmpty())
                    m_storage.saveCoreData(StorageKeys::macAddress, config.macAddress);
                // Built only after both values are set, since the URL carries them. "playlist?" is
                // appended directly, so the PORTAL_URL setting has to bring its own trailing
                // slash.
                config.portalPlaylistUrl = config.setting(QStringLiteral("PORTAL_URL"))
                    + QStringLiteral("playlist?mac_address=") + config.macAddress
                    + QStringLiteral("&device_key=") + config.deviceKey;
                QString synced = textOf(account, "parent_synced");
                if (synced.isEmpty() || synced == u"null")
                    synced = QStringLiteral("0");
                // Only "1" means the service already has the PIN. Empty and "null" were turned
                // into "0" above, so a missing field causes a push as well.
                if (synced != u"1") {
                    QString pin = m_storage.getCoreData(StorageKeys::lockCode);
                    if (pin.isEmpty())
                        pin = config.setting(QStringLiteral("DEFAULT_LOCK_CODE"));
                    // This has to come after macAddress and deviceKey are set, because updatePin()
                    // sends them through deviceFields(). Its result is ignored: a PIN that was not
                    // taken does not stop the start, while an exception ends in the catch below.
                    co_await updatePin(pin);
                }
                processed = true;
            }
        }
    } catch (const std::exception &) {
        processed = false;
    }
    // Decided outside the try block because a catch handler cannot contain co_await.
    if (processed)
        co_await loadData(false, account);
    else
        co_await loadLocalContents(context);
}

// Hands an account to the blocs in a fixed order: themes, notifications, then playlists, which
// come last because they lead to the selection or to home. With isFromLocal the data argument is
// discarded and rebuilt from the store under the service's own key names, so both sources run
// through the same steps. Notifications are not rebuilt, so an offline start leaves them alone.
QCoro::Task<> PlaylistRepository::loadData(bool isFromLocal, QJsonObject data)
{
    try {
        if (isFromLocal) {
            data = QJsonObject();
            if (!m_storage.getCoreData(StorageKeys::playlists).isEmpty())
                data.insert(QStringLiteral("urls"), storedArray(m_storage, StorageKeys::playlists));
            if (!m_storage.getCoreData(StorageKeys::themeData).isEmpty())
                data.insert(QStringLiteral("themes"), storedArray(m_storage, StorageKeys::themeData));
        }

        if (present(data, QStringLiteral("themes"))) {
            const QJsonArray array = data.value(QStringLiteral("themes")).toArray();
            // Parsed before the save below: if the factory throws, the themes stored earlier stay
            // as they were.
            const QList<ThemeModelPtr> themes = ThemeModel::fromJsonList(array);
            // The blocs are held weakly. One that is gone is skipped, and the data is still
            // stored.
            if (const auto themeBloc = m_blocs.theme.lock())
                themeBloc->loadThemes(themes);
            m_storage.saveCoreData(StorageKeys::themeData, compactText(array));
        }

        if (present(data, QStringLiteral("notifications"))) {
            const QList<NotificationModelPtr> received =
                NotificationModel::fromJsonList(data.value(QStringLiteral("notifications")).toArray());
            const QList<NotificationModelPtr> offered =
                m_util.offerNotifications(received, AppConfig::instance().appType);
            if (const auto notificationBloc = m_blocs.notification.lock())
                notificationBloc->updateNotifications(offered);
        }

        if (present(data, QStringLiteral("urls"))) {
            const QJsonArray array = data.value(QStringLiteral("urls")).toArray();
            const QList<PlayListModelPtr> playlists = PlayListModel::fromJsonList(array);
            // Written after parsing succeeded, so a list that makes the factory throw does not
            // replace the stored one. An empty list is stored as "[]", which is not empty text and
            // so still counts as local content in loadLocalContents().
            m_storage.saveCoreData(StorageKeys::playlists, compactText(array));
            if (const auto playListBloc = m_blocs.playList.lock())
                playListBloc->updatePlayLists(playlists);
            co_await QCoro::sleepFor(kSelectDelay);
            if (!playlists.isEmpty()) {
                // Returning here keeps m_goHome from running as well; it is only for an account
                // without playlists.
                co_await select(QString(), true);
                co_return;
            }
        }
        // Nothing to select: home still opens, where the playlist screen can add one.
        if (m_goHome)
            m_goHome();
    } catch (const std::exception &) {
        // A damaged account ends the processing where it is.
    }
}

// The store is used only when it holds playlists. Otherwise the service is tried again, and the
// user is asked once the retries are used up.
QCoro::Task<> PlaylistRepository::loadLocalContents(ViewContext &context)
{
    AppConfig &config = AppConfig::instance();
    if (!m_storage.getCoreData(StorageKeys::playlists).isEmpty()) {
        // Restored before loadData(), so that later account requests can name the device although
        // authentication failed.
        config.deviceKey = m_storage.getCoreData(StorageKeys::deviceKey);
        config.macAddress = m_storage.getCoreData(StorageKeys::macAddress);
        co_await loadData(true, QJsonObject());
        co_return;
    }
    // Starting from 0, the first failure makes the count 1 and the second makes it 2, each
    // followed by another load(). The third failure finds 2 and shows the alert, so there are
    // three attempts in all.
    if (retryCount == 2) {
        retryCount = 0;
        // With the count back at 0, a reload from the alert gets three attempts again. The
        // callback holds context by reference, so context must live until the alert is answered.
        showNoConnectAlert(context, [this, &context] { load(context); });
        co_return;
    }
    ++retryCount;
    co_await load(context);
}

void PlaylistRepository::showNoConnectAlert(ViewContext &context, std::function<void()> reload)
{
    context.showNoConnectAlert(std::move(reload));
}

// The service is asked first, and the list in the playlist bloc changes only after it has answered
// with an "id". The entry is built from the answer, not from the arguments, so it shows what the
// service stored.
QCoro::Task<bool> PlaylistRepository::editPlaylist(QString playlistId, QString name, QString url)
{
    try {
        QJsonObject request = deviceFields();
        request.insert(QStringLiteral("playlist_name"), name);
        request.insert(QStringLiteral("playlist_url"), url);
        // Leaving playlist_id out is what makes the request an addition.
        if (!playlistId.isEmpty())
            request.insert(QStringLiteral("playlist_id"), playlistId);
        const std::optional<QJsonObject> answer = co_await m_backend.post(kPlaylistsPath, request);
        if (!answer || !present(*answer, QStringLiteral("id")))
            co_return false;

        // The service answers with "p_name" and "is_protect", while the model is given "name" and
        // "is_protected". An is_protect that is not a JSON boolean becomes false.
        const QJsonObject fields{{QStringLiteral("id"), textOf(*answer, "id")},
                                 {QStringLiteral("name"), textOf(*answer, "p_name")},
                                 {QStringLiteral("url"), textOf(*answer, "url")},
                                 {QStringLiteral("is_protected"), answer->value(QStringLiteral("is_protect")).toBool()}};
        const PlayListModelPtr playlist = PlayListModel::fromJson(fields);

        const auto playListBloc = m_blocs.playList.lock();
        if (!playListBloc)
            co_return false;
        // A copy of the list: the state changes only when the whole list is handed back through
        // updatePlayLists().
        QList<PlayListModelPtr> playlists = playListBloc->state().playlists;
        if (!playlistId.isEmpty()) {
            for (PlayListModelPtr &entry : playlists) {
                if (entry->id == playlistId) {
                    // Puts the new model in the old one's place, so the order stays and the
                    // previous model object is not altered.
                    entry = playlist;
                    break;
                }
            }
        } else {
            playlists.append(playlist);
            // The size is taken after the append, so 1 means the list was empty before and the new
            // playlist becomes the selected one.
            if (playlists.size() == 1)
                playListBloc->selectPlayList(playlist->id, false);
        }
        playListBloc->updatePlayLists(playlists);
        co_return true;
    } catch (const std::exception &) {
        co_return false;
    }
}

QCoro::Task<bool> PlaylistRepository::deletePlaylist(QString playlistId)
{
    try {
        QJsonObject request = deviceFields();
        request.insert(QStringLiteral("playlist_id"), playlistId);
        const std::optional<QJsonObject> answer = co_await m_backend.post(kDeletePath, request);
        // A missing or null status, or a JSON false, is a refusal. Other values count as done.
        if (!answer || !present(*answer, QStringLiteral("status"))
            || answer->value(QStringLiteral("status")) == QJsonValue(false))
            co_return false;

        const auto playListBloc = m_blocs.playList.lock();
        if (!playListBloc)
            co_return false;
        QList<PlayListModelPtr> playlists = playListBloc->state().playlists;
        qsizetype index = -1;
        for (qsizetype i = 0; i < playlists.size(); ++i) {
            if (playlists[i]->id == playlistId) {
                index = i;
                break;
            }
        }
        if (index < 0) // already gone from the list: nothing to move or remove
            co_return true;
        // The selection has to move before the removal, because index refers to the list that
        // still holds the entry.
        if (playlistId == playListBloc->state().selectedPlaylistId) {
            if (playlists.size() <= 1) {
                if (const auto contentBloc = m_blocs.content.lock())
                    contentBloc->clear();
            } else {
                // Picks the previous neighbour, or the next one for the first entry. In A, B, C,
                // deleting C (index 2) selects B at index 1, and deleting A (index 0) also selects
                // B at index 1.
                playListBloc->selectPlayList(playlists[index == 0 ? 1 : index - 1]->id, false);
            }
        }
        playlists.removeAt(index);
        playListBloc->updatePlayLists(playlists);
        co_return true;
    } catch (const std::exception &) {
        co_return false;
    }
}

QCoro::Task<bool> PlaylistRepository::updatePin(QString pin)
{
    QJsonObject request = deviceFields();
    request.insert(QStringLiteral("parent_control"), pin);
    const std::optional<QJsonObject> answer = co_await m_backend.post(kParentControlPath, request);
    // Having an answer is enough; its content is not looked at.
    co_return answer.has_value();
}

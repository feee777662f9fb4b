/*
 * Registers the device with the backend, and edits or deletes playlists and sets the parental PIN
 * in its name. authenticate fills the device key and MAC address in AppConfig, which deviceFields
 * then puts into the other backend requests, so it normally runs first. The provider login goes
 * straight over the shared network manager instead of the backend. Methods are coroutines that use
 * members after they resume, so the repository must outlive its pending tasks; their arguments are
 * taken by value for the same reason.
 */
#include "repositories/playlist_repository.h"

#include "records/qjson_object_fields.h"
#include "records/record_fields.h"
#include "repositories/data_encode_repository.h"
#include "runtime/app_config.h"
#include "runtime/core_log.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

namespace {

const QString kAuthenticatePath = QStringLiteral("authenticate");
const QString kPlaylistsPath = QStringLiteral("/playlists");
const QString kDeletePath = QStringLiteral("/playlists/delete");
const QString kParentControlPath = QStringLiteral("/parent-control/update");

QString textOf(const QJsonObject &object, const char *key)
{
    return RecordFields::textOf(QJsonObjectFields(object), key);
}

// A missing key reads as undefined, which isNull does not report, so both tests are needed to
// treat missing and null alike.
bool present(const QJsonObject &object, const QString &key)
{
    return object.contains(key) && !object.value(key).isNull();
}

} // namespace

// The backend is built from *m_http, as the parameter http has been moved from by then. Members
// are initialised in the order they are declared, so m_http must stay declared before m_backend.
PlaylistRepository::PlaylistRepository(std::unique_ptr<QNetworkAccessManager> http, StorageRepository &storage,
                                       DataEncodeRepository &dataEncode)
    : m_http(std::move(http)), m_storage(storage), m_dataEncode(dataEncode), m_backend(*m_http, dataEncode)
{
}

PlaylistRepository::~PlaylistRepository() = default;

QJsonObject PlaylistRepository::deviceFields() const
{
    // The key proves the device: a MAC address alone is no secret.
    const AppConfig &config = AppConfig::instance();
    return {{QStringLiteral("mac_address"), config.macAddress}, {QStringLiteral("device_key"), config.deviceKey}};
}

QCoro::Task<std::optional<QJsonObject>> PlaylistRepository::authenticate()
{
    AppConfig &config = AppConfig::instance();
    try {
        const QJsonObject request{{QStringLiteral("app_device_id"), config.deviceId},
                                  {QStringLiteral("app_type"), config.appType},
                                  {QStringLiteral("version"), config.appVersion}};
        const std::optional<QJsonObject> answer = co_await m_backend.post(kAuthenticatePath, request);
        if (!answer || !present(*answer, QStringLiteral("data")))
            co_return std::nullopt;
        // The account arrives as encoded text inside "data". A value of another type reads as an
        // empty text here, and whatever does not decode to a JSON object ends the registration.
        const std::optional<QJsonValue> decoded =
            m_dataEncode.customDecode(answer->value(QStringLiteral("data")).toString());
        if (!decoded || !decoded->isObject())
            co_return std::nullopt;
        const QJsonObject account = decoded->toObject();
        config.deviceKey = textOf(account, "device_key");
        // An empty value is not saved, so an answer without the field leaves the stored one in
        // place. The MAC address below is handled the same way.
        if (!config.deviceKey.isEmpty())
            m_storage.saveCoreData(StorageKeys::deviceKey, config.deviceKey);
        config.macAddress = textOf(account, "mac_address");
        if (!config.macAddress.isEmpty())
            m_storage.saveCoreData(StorageKeys::macAddress, config.macAddress);
        // Built once both values above are set. "playlist?" is appended directly, so the
        // PORTAL_URL setting has to end with its own slash.
        config.portalPlaylistUrl = config.setting(QStringLiteral("PORTAL_URL"))
                                   + QStringLiteral("playlist?mac_address=") + config.macAddress
                                   + QStringLiteral("&device_key=") + config.deviceKey;
        QString synced = textOf(account, "parent_synced");
        if (synced.isEmpty() || synced == u"null")
            synced = QStringLiteral("0");
        // Any value but "1" sends the PIN: the stored one, or the configured default when none is
        // stored.
        if (synced != u"1") {
            QString pin = m_storage.getCoreData(StorageKeys::lockCode);
            if (pin.isEmpty())
                pin = config.setting(QStringLiteral("DEFAULT_LOCK_CODE"));
            // This must follow the assignments above, since updatePin sends the key and address
            // from AppConfig. A false answer is ignored and the registration still succeeds, but
            // an exception would reach the catch below and lose the account.
            co_await updatePin(pin);
        }
        co_return account;
    } catch (const std::exception &error) {
        qCDebug(lcCore) << "device registration failed:" << error.what();
        co_return std::nullopt;
    }
}

QCoro::Task<PlayListModelPtr> PlaylistRepository::editPlaylist(QString playlistId, QString name, QString url)
{
    try {
        QJsonObject request = deviceFields();
        request.insert(QStringLiteral("playlist_name"), name);
        request.insert(QStringLiteral("playlist_url"), url);
        // An empty id is left out of the request altogether, not sent as an empty text.
        if (!playlistId.isEmpty())
            request.insert(QStringLiteral("playlist_id"), playlistId);
        const std::optional<QJsonObject> answer = co_await m_backend.post(kPlaylistsPath, request);
        if (!answer || !present(*answer, QStringLiteral("id")))
            co_return PlayListModelPtr();
        // The answer uses other names than the model's fields, so "p_name" becomes "name" and
        // "is_protect" becomes "is_protected". toBool gives false for anything that is not a JSON
        // boolean, so 1 or "1" reads as unprotected.
        const QJsonObject fields{
            {QStringLiteral("id"), textOf(*answer, "id")},
            {QStringLiteral("name"), textOf(*answer, "p_name")},
            {QStringLiteral("url"), textOf(*answer, "url")},
            {QStringLiteral("is_protected"), answer->value(QStringLiteral("is_protect")).toBool()}};
        co_return PlayListModel::fromJson(fields);
    } catch (const std::exception &error) {
        qCDebug(lcCore) << "playlist not saved:" << error.what();
        co_return PlayListModelPtr();
    }
}

QCoro::Task<bool> PlaylistRepository::deletePlaylist(QString playlistId)
{
    try {
        QJsonObject request = deviceFields();
        request.insert(QStringLiteral("playlist_id"), playlistId);
        const std::optional<QJsonObject> answer = co_await m_backend.post(kDeletePath, request);
        if (!answer || !present(*answer, QStringLiteral("status")))
            co_return false;
        // A literal false is the one refusal here; true, a number or a text counts as deleted. A
        // missing or null status was turned away above.
        co_return answer->value(QStringLiteral("status")) != QJsonValue(false);
    } catch (const std::exception &error) {
        qCDebug(lcCore) << "playlist not deleted:" << error.what();
        co_return false;
    }
}

QCoro::Task<bool> PlaylistRepository::updatePin(QString pin)
{
    QJsonObject request = deviceFields();
    request.insert(QStringLiteral("parent_control"), pin);
    const std::optional<QJsonObject> answer = co_await m_backend.post(kParentControlPath, request);
    // Any answer counts as success, whatever it holds. There is no catch here, so an exception
    // passes to the awaiting caller.
    co_return answer.has_value();
}

QCoro::Task<ProviderLoginResult> PlaylistRepository::login(QString apiUrl)
{
    try {
        // Awaited inside the try, so that a failure during the request is caught here and becomes
        // an Unreachable result instead of an exception for the caller.
        co_return co_await ProviderLogin::request(*m_http, apiUrl);
    } catch (...) {
        qCDebug(lcCore) << "provider login failed: an unknown error";
        co_return LoadFailure(LoadFailure::Kind::Unreachable, apiUrl);
    }
}

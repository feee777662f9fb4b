/*
 * Answers the device account requests with JSON. Each handler unpacks its body with readRequest,
 * and all but authenticate then prove the device by MAC and key in requireDevice. A failed check
 * throws RequestRefused with an HTTP status, so later steps can rely on the earlier ones.
 * authenticate registers an unknown device id and returns the account scrambled; it carries the
 * MAC and key that the other requests must send. Those others are answered in plain JSON.
 */
#include "backend_api.h"

#include "device_credentials.h"
#include "pin_hash.h"
#include "playlist_input.h"
#include "repositories/data_encode_repository.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>

namespace {

// Both limits count UTF-16 units, as QString::size does.
constexpr int kMaxDeviceId = 256;
constexpr int kMaxPin = 64;

// Request fields are texts; a whole number is taken as its decimal text.
std::optional<QString> textField(const QJsonObject &request, const char *key)
{
    const QJsonValue value = request.value(QLatin1String(key));
    if (value.isString())
        return value.toString();
    // 5.0 is taken as "5". For 5.5 toInteger falls back to 0, the comparison fails and the field
    // counts as not a text, as do booleans and null.
    if (value.isDouble() && value.toDouble() == double(value.toInteger()))
        return QString::number(value.toInteger());
    return std::nullopt;
}

// An empty text passes; callers that need content check for it themselves.
QString requiredText(const QJsonObject &request, const char *key)
{
    const auto value = textField(request, key);
    if (!value)
        throw RequestRefused(400, QStringLiteral("\"%1\" is missing or not a text").arg(QLatin1String(key)));
    return *value;
}

// The PlaylistInput checks return a problem as text, and an empty text means there is none.
void refuseIf(const QString &problem)
{
    if (!problem.isEmpty())
        throw RequestRefused(400, problem);
}

QJsonObject playlistObject(const PlaylistRow &row)
{
    return {
        {QStringLiteral("id"), QString::number(row.id)},
        {QStringLiteral("name"), row.name},
        {QStringLiteral("url"), row.url},
        {QStringLiteral("is_protected"), row.isProtected},
        {QStringLiteral("is_demo"), row.isDemo},
    };
}

} // namespace

BackendApi::BackendApi(DeviceStore &store, const DataEncodeRepository &scrambler, AccountMessages messages,
                       AttemptLimits &limits)
    : m_store(store), m_scrambler(scrambler), m_messages(std::move(messages)), m_limits(limits)
{
}

QJsonObject BackendApi::readRequest(const QByteArray &body) const
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        throw RequestRefused(400, QStringLiteral("the body is not a JSON object"));
    const QJsonValue data = document.object().value(QStringLiteral("data"));
    if (!data.isString())
        throw RequestRefused(400, QStringLiteral("\"data\" is missing or not a text"));
    std::optional<QJsonValue> request;
    // A text that cannot be unscrambled is the caller's mistake, so the decoder's exception
    // becomes a 400 instead of leaving the handler as a runtime_error.
    try {
        request = m_scrambler.customDecode(data.toString());
    } catch (const std::runtime_error &error) {
        throw RequestRefused(400, QStringLiteral("\"data\" cannot be read: ") + QString::fromUtf8(error.what()));
    }
    if (!request || !request->isObject())
        throw RequestRefused(400, QStringLiteral("\"data\" does not hold a JSON object"));
    return request->toObject();
}

Device BackendApi::requireDevice(const QJsonObject &request)
{
    // The MAC is looked up in upper case, so the caller may send either case; the key must match
    // exactly.
    const QString mac = requiredText(request, "mac_address").toUpper();
    const auto key = textField(request, "device_key");
    if (!key)
        throw RequestRefused(403, QStringLiteral("\"device_key\" is missing"));
    const auto device = m_store.deviceByMac(mac);
    // One answer for both, so a caller cannot learn which MACs are registered.
    if (!device || device->deviceKey != *key)
        throw RequestRefused(403, QStringLiteral("unknown device or wrong device key"));
    return *device;
}

PlaylistRow BackendApi::requireOwnPlaylist(const Device &device, const QString &idText)
{
    // The demo check comes first, so a demo playlist gives 403 whoever asks. Another device's
    // playlist gets the same 404 as one that does not exist, which keeps its existence hidden.
    const auto row = m_store.playlist(idText);
    if (row && row->isDemo)
        throw RequestRefused(403, QStringLiteral("demo playlists cannot be changed"));
    if (!row || row->mac != device.mac)
        throw RequestRefused(404, QStringLiteral("no such playlist"));
    return *row;
}

Device BackendApi::registerDevice(const QString &deviceId)
{
    // When no MAC can be derived from the id it stays empty, which the loop below treats like one
    // already taken.
    Device device{deviceId, DeviceCredentials::macFromDeviceId(deviceId).value_or(QString()),
                  DeviceCredentials::randomDeviceKey(), false};
    // A MAC taken already (only a generated one can clash) gets a fresh one. Another
    // process may register the same device at the same moment: then its record counts.
    for (;;) {
        while (device.mac.isEmpty() || m_store.deviceByMac(device.mac))
            device.mac = DeviceCredentials::randomLocalMac();
        if (m_store.addDevice(device))
            return device;
        // The stored record is returned with its own key, not the one drawn here. If there is none
        // under this id, the loop goes round and checks the MAC again.
        if (auto registered = m_store.deviceById(deviceId))
            return *registered;
    }
}

// The device's own playlists come before the demo ones in "urls", and each is marked by "is_demo".
QJsonObject BackendApi::accountOf(const Device &device)
{
    QJsonArray urls;
    for (const PlaylistRow &row : m_store.playlistsOf(device.mac))
        urls.append(playlistObject(row));
    for (const PlaylistRow &row : m_store.demoPlaylists())
        urls.append(playlistObject(row));
    return {
        {QStringLiteral("device_key"), device.deviceKey},
        {QStringLiteral("mac_address"), device.mac},
        {QStringLiteral("parent_synced"), device.parentSynced ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("themes"), m_messages.themes},
        {QStringLiteral("notifications"), m_messages.notifications},
        {QStringLiteral("urls"), urls},
    };
}

HttpAnswer BackendApi::authenticate(const QByteArray &body)
{
    const QJsonObject request = readRequest(body);
    const QString deviceId = requiredText(request, "app_device_id");
    // Trimming only serves the test for a blank id; the id is used as sent, so "a" and " a" are
    // different devices.
    if (deviceId.trimmed().isEmpty() || deviceId.size() > kMaxDeviceId)
        throw RequestRefused(400, QStringLiteral("\"app_device_id\" must hold 1 to %1 characters").arg(kMaxDeviceId));
    // Comes after the length check, so the limiter keeps no overlong keys, and before the store is
    // touched, so a refused attempt neither looks up nor registers a device. At the default rates,
    // the 21st attempt in a quick run is told to wait 10 seconds.
    if (const int wait = m_limits.authenticateAsDevice(deviceId)) {
        std::fprintf(stderr, "norvel-backend: authenticate refused for device %s: too many attempts\n",
                     qPrintable(AttemptLimits::masked(deviceId)));
        throw RequestRefused(429, QStringLiteral("too many attempts; try again later"), wait);
    }
    std::optional<Device> device = m_store.deviceById(deviceId);
    if (!device)
        device = registerDevice(deviceId);
    // The account is turned into compact JSON text first, because the scrambler is given a text
    // and not an object.
    const QByteArray account = QJsonDocument(accountOf(*device)).toJson(QJsonDocument::Compact);
    return HttpAnswer::json({{QStringLiteral("data"), m_scrambler.customEncode(QString::fromUtf8(account))}});
}

HttpAnswer BackendApi::savePlaylist(const QByteArray &body)
{
    const QJsonObject request = readRequest(body);
    const Device device = requireDevice(request);
    const QString name = requiredText(request, "playlist_name");
    const QString url = requiredText(request, "playlist_url");
    // Both checks run before the store is changed, for adding and editing alike.
    refuseIf(PlaylistInput::nameProblem(name));
    refuseIf(PlaylistInput::urlProblem(url));

    // The app leaves "playlist_id" out when it adds.
    const QString idText = textField(request, "playlist_id").value_or(QString());
    PlaylistRow row;
    // An empty "playlist_id" counts as absent and adds a playlist too.
    if (idText.isEmpty()) {
        // Only adding is limited; a device that is already at the maximum can still edit what it
        // has.
        if (m_store.playlistsOf(device.mac).size() >= PlaylistInput::kMaxPlaylistsPerDevice)
            throw RequestRefused(
                409, QStringLiteral("a device holds at most %1 playlists").arg(PlaylistInput::kMaxPlaylistsPerDevice));
        row = m_store.addPlaylist(device.mac, name, url, false);
    } else {
        row = requireOwnPlaylist(device, idText);
        // The request cannot change the protection flag, so the stored one is written back. The
        // row is then updated by hand, so that the answer shows the new values without another
        // read.
        m_store.updatePlaylist(row.id, name, url, row.isProtected);
        row.name = name;
        row.url = url;
    }
    // The names "p_name" and "is_protect" differ from those in the account's list, so
    // playlistObject cannot be used here.
    return HttpAnswer::json({
        {QStringLiteral("id"), QString::number(row.id)},
        {QStringLiteral("p_name"), row.name},
        {QStringLiteral("url"), row.url},
        {QStringLiteral("is_protect"), row.isProtected},
    });
}

HttpAnswer BackendApi::deletePlaylist(const QByteArray &body)
{
    const QJsonObject request = readRequest(body);
    const Device device = requireDevice(request);
    // Ownership is settled before the delete, which goes by row id alone.
    const PlaylistRow row = requireOwnPlaylist(device, requiredText(request, "playlist_id"));
    m_store.deletePlaylist(row.id);
    return HttpAnswer::json({{QStringLiteral("status"), true}});
}

HttpAnswer BackendApi::updateParentControl(const QByteArray &body)
{
    const QJsonObject request = readRequest(body);
    const Device device = requireDevice(request);
    // A PIN sent as the number 7391 is read as "7391", so both forms set the same PIN.
    const QString pin = requiredText(request, "parent_control");
    if (pin.isEmpty() || pin.size() > kMaxPin)
        throw RequestRefused(400, QStringLiteral("\"parent_control\" must hold 1 to %1 characters").arg(kMaxPin));
    // The store is given a hash made from the PIN, not the PIN itself; a new one replaces the old
    // without asking for it.
    m_store.setPinHash(device.mac, PinHash::make(pin));
    return HttpAnswer::json({{QStringLiteral("status"), true}});
}

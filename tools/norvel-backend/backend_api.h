#pragma once

#include "account_messages.h"
#include "attempt_limits.h"
#include "device_store.h"
#include "http_answer.h"

#include <QByteArray>
#include <QJsonObject>

class DataEncodeRepository;

// The four account calls. Each takes the request body {"data": scrambled JSON object}
// and gives a JSON answer; a refused request throws RequestRefused and changes nothing.
//
// The three changing calls name the device by "mac_address" and must also carry its
// "device_key": the MAC alone is easy to guess or to read off a screen.
class BackendApi {
public:
    BackendApi(DeviceStore &store, const DataEncodeRepository &scrambler, AccountMessages messages,
               AttemptLimits &limits);

    // {"app_device_id","app_type","version"}: registers the device on its first call and
    // answers {"data": scrambled account object}. Past a device's sign-in limit: 429.
    HttpAnswer authenticate(const QByteArray &body);
    // {"mac_address","device_key","playlist_name","playlist_url"[,"playlist_id"]}: adds, or
    // edits the given playlist; answers {"id","p_name","url","is_protect"}.
    HttpAnswer savePlaylist(const QByteArray &body);
    // {"mac_address","device_key","playlist_id"}: answers {"status": true}.
    HttpAnswer deletePlaylist(const QByteArray &body);
    // {"mac_address","device_key","parent_control"}: keeps a hash of the PIN, marks the
    // device synced and answers {"status": true}.
    HttpAnswer updateParentControl(const QByteArray &body);

    // The account object of a device, as authenticate scrambles it.
    QJsonObject accountOf(const Device &device);

private:
    QJsonObject readRequest(const QByteArray &body) const;
    Device requireDevice(const QJsonObject &request);
    // A playlist of this device that it may change.
    PlaylistRow requireOwnPlaylist(const Device &device, const QString &idText);
    Device registerDevice(const QString &deviceId);

    DeviceStore &m_store;
    const DataEncodeRepository &m_scrambler;
    AccountMessages m_messages;
    AttemptLimits &m_limits;
};

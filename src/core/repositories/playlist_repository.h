#pragma once

#include "records/playlist_model.h"
#include "repositories/backend_client.h"
#include "repositories/provider_login.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

class DataEncodeRepository;
class StorageRepository;

// The account service calls and the provider login: HTTP and the store, nothing
// above them. What the answers mean for the states and the selection is
// PlaylistSession's business. Every call catches its own failures and answers
// with the empty result.
//
// Thread and ownership contract: UI thread only; a service that lives until the
// process ends.
class PlaylistRepository {
public:
    static constexpr std::chrono::seconds kTimeout{60};

    PlaylistRepository(std::unique_ptr<QNetworkAccessManager> http, StorageRepository &storage,
                       DataEncodeRepository &dataEncode);
    ~PlaylistRepository();

    // Authenticates this device (AppConfig::deviceId) with the account service: keeps the
    // device key and MAC address it answers with (AppConfig and the store), sets the
    // portal URL and pushes the PIN when the service says it is not in step. The account
    // object; nothing when any of that failed.
    QCoro::Task<std::optional<QJsonObject>> authenticate();
    // Adds a playlist (playlistId "") or edits one on the account service; the playlist
    // it answers with, null on failure.
    QCoro::Task<PlayListModelPtr> editPlaylist(QString playlistId, QString name, QString url);
    // Deletes a playlist on the account service; true when it did.
    QCoro::Task<bool> deletePlaylist(QString playlistId);
    // Sends the parental PIN to the account service; true when it answered.
    QCoro::Task<bool> updatePin(QString pin);

    // The provider's player API login at apiUrl, or why it failed.
    QCoro::Task<ProviderLoginResult> login(QString apiUrl);

private:
    // The request fields that name this device to the account service.
    QJsonObject deviceFields() const;

    std::unique_ptr<QNetworkAccessManager> m_http;
    StorageRepository &m_storage;
    DataEncodeRepository &m_dataEncode;
    BackendClient m_backend;
};

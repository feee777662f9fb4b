#pragma once

#include "models/playlist_model.h"
#include "repositories/backend_client.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class ContentBloc;
class DataEncodeRepository;
class NotificationBloc;
class PlayListBloc;
class ThemeBloc;
class ViewContext;
class StorageRepository;
class UserBloc;
class UtilRepository;

// The backend account calls and the selection of a playlist with its provider login.
//
// Thread and ownership contract: UI thread only. The repository is a service that
// lives until the process ends; the state machines belong to the root view, so it
// holds them weakly and a step that needs a missing one ends the operation quietly.
class PlaylistRepository {
public:
    static constexpr std::chrono::seconds kTimeout{60};
    // Between starting the catalogue load and showing the home screen.
    static constexpr std::chrono::seconds kGoHomeDelay{2};

    // The state machines the repository reads and drives.
    struct Blocs {
        std::weak_ptr<PlayListBloc> playList;
        std::weak_ptr<UserBloc> user;
        std::weak_ptr<ContentBloc> content;
        std::weak_ptr<NotificationBloc> notification;
        std::weak_ptr<ThemeBloc> theme;
    };

    PlaylistRepository(std::unique_ptr<QNetworkAccessManager> http, StorageRepository &storage, UtilRepository &util,
                       DataEncodeRepository &dataEncode);
    ~PlaylistRepository();

    void setBlocs(Blocs blocs) { m_blocs = std::move(blocs); }
    // Replaces the whole navigation stack by the home screen; set by the app shell.
    void setGoHome(std::function<void()> goHome) { m_goHome = std::move(goHome); }

    QNetworkAccessManager &http() { return *m_http; }

    // Selects a playlist of the playlist state: playlistId, else the recent one, else the
    // first; a missing id selects the first. Opens its box, sets its playback user agent,
    // logs in to it as an Xtream account and starts the catalogue load (Xtream, or M3U
    // from its URL when the login fails). With goHome, the playlist state follows and the
    // home screen opens kGoHomeDelay after the load started. Never fails: a failing step
    // ends the selection there, and an empty playlist list selects nothing.
    QCoro::Task<> select(QString playlistId, bool goHome);

    // The selected playlist of the playlist state. Throws std::runtime_error when there is none.
    PlayListModelPtr getCurrentPlaylst() const;

    // Reads the provider values (server, user name, password, API URL) from a playlist
    // URL into AppConfig and logs in. False when the login failed; a URL that cannot be
    // read leaves the provider values as they were.
    QCoro::Task<bool> checkIsXtreme(QString url);

    // Logs in with AppConfig::providerApiUrl. On success sets providerTimeOffset and hands
    // the account's expiry to the user state.
    QCoro::Task<bool> login();

    // The account calls. context is the app's view context; it outlives every call.

    // Authenticates this device (AppConfig::deviceId) with the account service and
    // processes the account; any failure before the processing takes the offline path.
    QCoro::Task<> load(ViewContext &context);
    // Takes the account's themes, notifications and playlists into their states and the
    // store, then selects the recent playlist and goes home. isFromLocal builds the
    // account from the store instead of data (no notifications). A failing step ends the
    // processing there, silently.
    QCoro::Task<> loadData(bool isFromLocal, QJsonObject data);
    // The offline path: start from the stored playlists, else try load again up to two
    // more times, then show the no-connection view whose "Reload" starts over.
    QCoro::Task<> loadLocalContents(ViewContext &context);
    // Adds a playlist (playlistId "") or edits one; the playlist state follows. False on failure.
    QCoro::Task<bool> editPlaylist(QString playlistId, QString name, QString url);
    // Deletes a playlist and moves the selection off it when needed. False on failure.
    QCoro::Task<bool> deletePlaylist(QString playlistId);
    // Sends the parental PIN to the account service; true when it answered.
    QCoro::Task<bool> updatePin(QString pin);
    void showNoConnectAlert(ViewContext &context, std::function<void()> reload);

    // Offline start attempts so far.
    int retryCount = 0;

private:
    // The request fields that name this device to the account service.
    QJsonObject deviceFields() const;

    std::unique_ptr<QNetworkAccessManager> m_http;
    StorageRepository &m_storage;
    UtilRepository &m_util;
    DataEncodeRepository &m_dataEncode;
    BackendClient m_backend;
    Blocs m_blocs;
    std::function<void()> m_goHome;
};

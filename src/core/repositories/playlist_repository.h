#pragma once

#include "models/playlist_model.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class ContentBloc;
class DataEncodeRepository;
class PlayListBloc;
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

    // Offline start attempts so far.
    int retryCount = 0;

private:
    std::unique_ptr<QNetworkAccessManager> m_http;
    StorageRepository &m_storage;
    [[maybe_unused]] UtilRepository &m_util;
    [[maybe_unused]] DataEncodeRepository &m_dataEncode;
    Blocs m_blocs;
    std::function<void()> m_goHome;
};

#pragma once

#include "records/load_failure.h"
#include "records/playlist_model.h"
#include "repositories/provider_account.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ContentBloc;
class ContentRepository;
class NotificationBloc;
class PlayListBloc;
class PlayerRepository;
class PlaylistRepository;
class StorageRepository;
class ThemeBloc;
class UserBloc;
class UtilRepository;
class ViewContext;

// The device's session from start-up to a selected playlist: signs in to the account
// service (or starts from the store), fills the theme, notification and playlist
// states, selects a playlist (its box, provider login and catalogue load) and opens
// the home screen; adds, edits and deletes playlists with the selection rules. It
// holds the selected playlist's ProviderAccount and hands every change of it to the
// repositories that reach the provider.
//
// Dependencies run one way: the session drives the repositories and the state
// machines; neither knows it.
//
// Thread and ownership contract: UI thread only. The owner of the state machines (the
// app shell) owns the session and keeps it until the operations it started have ended;
// the repositories and the view context outlive it.
class PlaylistSession {
public:
    // Between starting the catalogue load and showing the home screen.
    static constexpr std::chrono::seconds kGoHomeDelay{2};

    struct Repositories {
        PlaylistRepository &playlists;
        StorageRepository &storage;
        UtilRepository &util;
        ContentRepository &content;
        PlayerRepository &player;
    };
    // The state machines the session fills and drives; all of them are required.
    struct Blocs {
        std::shared_ptr<PlayListBloc> playList;
        std::shared_ptr<UserBloc> user;
        std::shared_ptr<ContentBloc> content;
        std::shared_ptr<NotificationBloc> notification;
        std::shared_ptr<ThemeBloc> theme;
    };

    // goHome replaces the whole navigation stack by the home screen.
    PlaylistSession(Repositories repositories, Blocs blocs, std::function<void()> goHome);
    ~PlaylistSession();

    // Start-up. context is the app's view context; it outlives every call.

    // Authenticates this device and processes the account; any failure before the
    // processing takes the offline path.
    QCoro::Task<> load(ViewContext &context);
    // Takes the account's themes, notifications and playlists into their states and the
    // store, then selects the recent playlist and goes home (home also opens when there is
    // nothing to select). isFromLocal builds the account from the store instead of data
    // (no notifications). A failing step ends the processing there, silently.
    QCoro::Task<> loadData(bool isFromLocal, QJsonObject data);
    // The offline path: start from the stored playlists, else try load again up to two
    // more times, then show the no-connection view whose "Reload" starts over.
    QCoro::Task<> loadLocalContents(ViewContext &context);
    void showNoConnectAlert(ViewContext &context, std::function<void()> reload);
    // Offline start attempts so far.
    int retryCount() const { return m_retryCount; }

    // Selection.

    // Selects a playlist of the playlist state: playlistId, else the recent one, else the
    // first; a missing id selects the first. Opens its box, sets its playback user agent,
    // logs in to it as an Xtream account and starts the catalogue load (Xtream, or M3U
    // from its URL when the login fails; the Xtream catalogue its box saved when the URL
    // names an account whose provider cannot be reached). The user state gets the
    // playlist's own expiry: the provider's, "" for M3U, "null" (unknown) for a saved
    // catalogue. With goHome, the playlist state follows and the home screen opens
    // kGoHomeDelay after the load started. Never fails: a failing step ends the selection
    // there, and an empty playlist list selects nothing.
    QCoro::Task<> select(QString playlistId, bool goHome);
    // A selection made in the app: select, then the playlist state records it.
    QCoro::Task<> selectPlayList(QString playlistId);
    // The selected playlist of the playlist state; null when none is selected.
    PlayListModelPtr selectedPlaylist() const;
    bool hasSelectedPlaylist() const { return selectedPlaylist() != nullptr; }
    // The same, for callers that cannot go on without one: throws std::runtime_error when
    // none is selected.
    PlayListModelPtr getCurrentPlaylst() const;
    // Reads server, user name, password and API URL from a playlist URL into the account
    // and logs in. False when the login failed; a URL that cannot be read leaves those
    // values as they were.
    QCoro::Task<bool> checkIsXtreme(QString url);
    // Logs in with the account's API URL. On success records the provider's clock offset
    // and hands the account's expiry to the user state; otherwise loginFailure says why.
    QCoro::Task<bool> login();
    // Why the last login failed, of login or of checkIsXtreme with a URL that names an
    // account; nothing after one that went well, a URL without credentials or one that
    // could not be read.
    const std::optional<LoadFailure> &loginFailure() const { return m_loginFailure; }

    // The selected playlist's provider account, as the repositories have it.
    const ProviderAccount &account() const { return m_account; }
    // Makes account the selected one and hands it to the repositories.
    void setAccount(ProviderAccount account);

    // Playlists on the account service.

    // Adds a playlist (playlistId "") or edits one; the playlist state follows, and the
    // first playlist added is selected. False on failure.
    QCoro::Task<bool> editPlaylist(QString playlistId, QString name, QString url);
    // Deletes a playlist and moves the selection off it when needed. False on failure.
    QCoro::Task<bool> deletePlaylist(QString playlistId);

private:
    // Hands m_account to the repositories after a change.
    void shareAccount();

    PlaylistRepository &m_playlists;
    StorageRepository &m_storage;
    UtilRepository &m_util;
    ContentRepository &m_content;
    PlayerRepository &m_player;
    Blocs m_blocs;
    std::function<void()> m_goHome;
    ProviderAccount m_account;
    std::optional<LoadFailure> m_loginFailure;
    int m_retryCount = 0;
};

#pragma once

#include "records/content_lists.h"
#include "ui/shell/app_strings.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/navigation/router.h"
#include "ui/shell/shown_players.h"

#include "playback/player_engine.h"
#include "playback/watchdog_counters.h"

#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class ContentBloc;
class EpisodsBloc;
class LoadFailureNotice;
class LocalizationBloc;
class NotificationBloc;
class PlayListBloc;
class PlaylistSession;
class ServiceRegistry;
class ThemeBloc;
class UserBloc;

// The root of the views: the seven state machines (each made when first asked
// for), the playlist session that drives them from start-up to the selected
// playlist, the interface language, the navigation stack, the dialog host and the
// notice of a catalogue that could not be loaded.
//
// One instance, made after the core start-up and before the QML engine; it
// lives until the process ends. UI thread only.
class MyApp : public QObject {
    Q_OBJECT
public:
    // systemLocaleName decides the language of a first start ("de_DE", ...).
    MyApp(ServiceRegistry &services, const QString &systemLocaleName, QObject *parent = nullptr);
    ~MyApp() override;

    static MyApp *instance();

    ServiceRegistry &services() { return m_services; }
    Router &router() { return m_router; }
    DialogHost &dialogs() { return m_dialogs; }
    AppStrings &strings() { return m_strings; }
    // The players in front of the user, which the desktop's media controls act on.
    ShownPlayers &shownPlayers() { return m_shownPlayers; }

    LocalizationBloc &localizationBloc();
    std::shared_ptr<PlayListBloc> playListBloc();
    std::shared_ptr<EpisodsBloc> episodsBloc();
    std::shared_ptr<UserBloc> userBloc();
    std::shared_ptr<ContentBloc> contentBloc();
    std::shared_ptr<ThemeBloc> themeBloc();
    std::shared_ptr<NotificationBloc> notificationBloc();
    PlaylistSession &session() { return *m_session; }

    using PlayerFactory = std::function<std::unique_ptr<PlayerEngine>(const PlayerConfiguration &)>;
    // A new engine for a screen: libmpv, unless a test set a factory of its own; set up with
    // the stored player settings (hardware decoding).
    std::unique_ptr<PlayerEngine> createPlayer(const PlayerConfiguration &configuration) const;
    void setPlayerFactory(PlayerFactory factory) { m_playerFactory = std::move(factory); }
    using UrlOpener = std::function<void(const QUrl &)>;
    // Opens a web page in the user's browser, unless a test set an opener of its own.
    // A page that cannot be opened is ignored.
    void openUrl(const QUrl &url) const;
    void setUrlOpener(UrlOpener opener) { m_urlOpener = std::move(opener); }
    // The movies' or the series' sort orders, made on a worker once a catalogue loads, so
    // that the browser's pages and sort changes only filter.
    ContentLists::SortedItems &sortedItems(bool series) { return series ? m_sortedSeries : m_sortedMovies; }
    // The retry and buffering counts every player overlay shares.
    WatchdogCounters &watchdogCounters() { return m_watchdogCounters; }
    // Whether the live preview plays: from the stored "channel-auto-play" ("1" on), on
    // when nothing is stored; the live settings and the live TV screen change it.
    bool liveAutoPlay() const;
    void setLiveAutoPlay(bool on) { m_liveAutoPlay = on; }

    // The language decided at start ("en" ... "pt_br"), before any choice in the settings.
    QString startLanguageCode() const { return m_startLanguage; }

    // Shows the splash screen, which runs the start chain.
    void start();

private:
    void applyLanguage();

    ServiceRegistry &m_services;
    Router m_router{nullptr};
    AppStrings m_strings{nullptr};
    DialogHost m_dialogs{m_strings, m_services, nullptr};
    ShownPlayers m_shownPlayers{nullptr};
    QString m_startLanguage;
    std::shared_ptr<LocalizationBloc> m_localization;
    std::shared_ptr<PlayListBloc> m_playList;
    std::shared_ptr<EpisodsBloc> m_episods;
    std::shared_ptr<UserBloc> m_user;
    std::shared_ptr<ContentBloc> m_content;
    std::shared_ptr<ThemeBloc> m_theme;
    std::shared_ptr<NotificationBloc> m_notification;
    std::unique_ptr<PlaylistSession> m_session;
    std::unique_ptr<LoadFailureNotice> m_loadFailureNotice;
    PlayerFactory m_playerFactory;
    bool m_playerLoadStarted = false;
    UrlOpener m_urlOpener;
    WatchdogCounters m_watchdogCounters;
    ContentLists::SortedItems m_sortedMovies;
    ContentLists::SortedItems m_sortedSeries;
    mutable std::optional<bool> m_liveAutoPlay;
};

/*
 * Builds the objects the views share and connects them by callbacks. The constructor settles the
 * language first, then makes the playlist session and the failure notice, and last listens to the
 * router and the content bloc; start() afterwards puts the splash screen on the stack. Blocs are
 * made by their getters on first request, so those the session needs come into being while it is
 * constructed. Language changes run from the localization bloc through applyLanguage() to the
 * strings and Qt's layout direction.
 */
#include "ui/shell/my_app.h"

#include "mpv/mpv_player_engine.h"

#include "runtime/service_registry.h"
#include "blocs/content_bloc.h"
#include "blocs/episods_bloc.h"
#include "blocs/localization_bloc.h"
#include "blocs/notification_bloc.h"
#include "blocs/playlist_bloc.h"
#include "blocs/theme_bloc.h"
#include "blocs/user_bloc.h"
#include "repositories/content_repository.h"
#include "repositories/player_repository.h"
#include "repositories/playlist_repository.h"
#include "repositories/util_repository.h"
#include "session/playlist_session.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "ui/navigation/page_table.h"
#include "ui/shell/load_failure_notice.h"

#include <QDesktopServices>
#include <QGuiApplication>

namespace {
MyApp *s_instance = nullptr;
}

MyApp::MyApp(ServiceRegistry &services, const QString &systemLocaleName, QObject *parent)
    : QObject(parent), m_services(services)
{
    // Code without a reference to the shell reaches it through this pointer, so a second instance
    // would redirect that code to itself.
    Q_ASSERT(!s_instance);
    s_instance = this;
    // Must come before applyLanguage(), which falls back on this value. The first call below runs
    // while no localization bloc exists and therefore takes the start language; later choices
    // arrive through the listener.
    m_startLanguage = decideStartLanguage(services.get<StorageRepository>(), systemLocaleName);
    applyLanguage();
    localizationBloc().listen([this](const LocalizationState &) { applyLanguage(); });

    m_session = std::make_unique<PlaylistSession>(
        PlaylistSession::Repositories{services.get<PlaylistRepository>(), services.get<StorageRepository>(),
                                      services.get<UtilRepository>(), services.get<ContentRepository>(),
                                      services.get<PlayerRepository>()},
        PlaylistSession::Blocs{playListBloc(), userBloc(), contentBloc(), notificationBloc(), themeBloc()},
        [this] { m_router.replaceAll(PageTable::homeScreen); });
    // Made after the session, which its retry uses. It registers with the content bloc in its
    // constructor and unregisters in its destructor, so that bloc must be alive at both times.
    m_loadFailureNotice = std::make_unique<LoadFailureNotice>(*this);
    connect(&m_dialogs, &DialogHost::exitRequested, this, [] { QCoreApplication::exit(0); });
    // The player library loads in the background when a page opens that leads to a
    // player, before a person can get to one, and not for someone who stays at home.
    const auto loadPlayerAhead = [this](const QString &page) {
        const Page *opened = PageTable::find(page);
        // Nothing is loaded for an unknown page, for one that leads to no player, when a factory
        // supplies the engines, or when loading has already begun. The factory is tested when a
        // page opens, so one set after construction still counts.
        if (!opened || !opened->leadsToPlayer || m_playerFactory || m_playerLoadStarted)
            return;
        m_playerLoadStarted = true;
        MpvPlayerEngine::loadLibraryInBackground();
    };
    // A page can open by being pushed or by replacing the whole stack, so both signals are needed.
    connect(&m_router, &Router::pushed, this, loadPlayerAhead);
    connect(&m_router, &Router::replacedAll, this, loadPlayerAhead);
    contentBloc()->listen([this](const ContentState &state) {
        if (state.status != ContentProcessStatus::LOADED)
            return;
        // Handed over at LOADED, when the lists belong to a finished catalogue; other states leave
        // the prepared orders as they are.
        m_sortedMovies.prefetch(state.movies);
        m_sortedSeries.prefetch(state.series);
    });
}

MyApp::~MyApp()
{
    // Members are destroyed after this body, so code that runs during their destruction gets null
    // from instance().
    s_instance = nullptr;
}

MyApp *MyApp::instance()
{
    return s_instance;
}

void MyApp::start()
{
    m_router.replaceAll(PageTable::splashScreen);
}

void MyApp::applyLanguage()
{
    // An empty code means no choice has been made. With start language "de", an empty code gives
    // "de", while a selected "pt_br" wins over it.
    const QString chosen = m_localization ? m_localization->state().selectedCode : QString();
    m_strings.setLanguage(chosen.isEmpty() ? m_startLanguage : chosen);
    // Qt's own direction: Main.qml mirrors the window by it, KeyTools the arrow keys.
    QGuiApplication::setLayoutDirection(m_strings.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
}

LocalizationBloc &MyApp::localizationBloc()
{
    if (!m_localization)
        m_localization = std::make_shared<LocalizationBloc>(m_services.get<StorageRepository>());
    return *m_localization;
}

std::shared_ptr<PlayListBloc> MyApp::playListBloc()
{
    if (!m_playList)
        m_playList = std::make_shared<PlayListBloc>();
    return m_playList;
}

std::shared_ptr<EpisodsBloc> MyApp::episodsBloc()
{
    // The content bloc is made here too if nothing has asked for it yet. The word for "season" is
    // passed as a callback, so it is looked up when needed and follows a language change.
    if (!m_episods)
        m_episods =
            std::make_shared<EpisodsBloc>(m_services.get<PlayerRepository>(), m_services.get<StorageRepository>(),
                                          *contentBloc(), [this] { return m_strings.text(QStringLiteral("season")); });
    return m_episods;
}

std::shared_ptr<UserBloc> MyApp::userBloc()
{
    if (!m_user)
        m_user = std::make_shared<UserBloc>();
    return m_user;
}

// Callers share one instance: the session's loads, the failure notice and the sorting listener all
// depend on seeing the same state.
std::shared_ptr<ContentBloc> MyApp::contentBloc()
{
    if (!m_content)
        m_content =
            std::make_shared<ContentBloc>(m_services.get<PlayerRepository>(), m_services.get<StorageRepository>(),
                                          m_services.get<ContentRepository>());
    return m_content;
}

std::shared_ptr<ThemeBloc> MyApp::themeBloc()
{
    if (!m_theme)
        m_theme = std::make_shared<ThemeBloc>(m_services.get<StorageRepository>());
    return m_theme;
}

std::shared_ptr<NotificationBloc> MyApp::notificationBloc()
{
    if (!m_notification)
        m_notification = std::make_shared<NotificationBloc>(m_services.get<UtilRepository>());
    return m_notification;
}

std::unique_ptr<PlayerEngine> MyApp::createPlayer(const PlayerConfiguration &configuration) const
{
    // The stored choices that every player follows, read anew for each one.
    PlayerConfiguration chosen = configuration;
    // Overrides this one field; the rest of the caller's configuration passes through unchanged,
    // also to a factory set by a test.
    chosen.hardwareDecoding = m_services.get<PlayerRepository>().getHardwareDecoding();
    if (m_playerFactory)
        return m_playerFactory(chosen);
    return std::make_unique<MpvPlayerEngine>(chosen);
}

void MyApp::openUrl(const QUrl &url) const
{
    if (m_urlOpener)
        m_urlOpener(url);
    else
        QDesktopServices::openUrl(url);
}

bool MyApp::liveAutoPlay() const
{
    // Storage is read on the first call alone, and setLiveAutoPlay() replaces the remembered value
    // without writing to storage. Nothing stored or "1" gives on, "0" gives off.
    if (!m_liveAutoPlay) {
        const QString stored = m_services.get<StorageRepository>().getCoreData(StorageKeys::channelAutoPlay);
        m_liveAutoPlay = stored.isEmpty() || stored == u"1";
    }
    return *m_liveAutoPlay;
}

// PlaylistSession's selection: a playlist, its provider login and the account it gives.
#include "session/playlist_session.h"

#include "blocs/content_bloc.h"
#include "blocs/playlist_bloc.h"
#include "blocs/user_bloc.h"
#include "repositories/content_repository.h"
#include "repositories/player_repository.h"
#include "repositories/playlist_repository.h"
#include "runtime/app_constants.h"
#include "runtime/core_log.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QCoro/QCoroTimer>
#include <QTimer>
#include <stdexcept>

PlaylistSession::PlaylistSession(Repositories repositories, Blocs blocs, std::function<void()> goHome)
    : m_playlists(repositories.playlists), m_storage(repositories.storage), m_util(repositories.util),
      m_content(repositories.content), m_player(repositories.player), m_blocs(std::move(blocs)),
      m_goHome(std::move(goHome))
{
}

PlaylistSession::~PlaylistSession() = default;

void PlaylistSession::setAccount(ProviderAccount account)
{
    m_account = std::move(account);
    shareAccount();
}

void PlaylistSession::shareAccount()
{
    m_content.setAccount(m_account);
    m_player.setAccount(m_account);
}

QCoro::Task<> PlaylistSession::select(QString playlistId, bool goHome)
{
    try {
        // An own copy of the list, so the choice made from it holds even if the playlist state
        // changes during the awaits below.
        const QList<PlayListModelPtr> playlists = m_blocs.playList->state().playlists;
        if (playlists.isEmpty())
            co_return;

        QString wanted = playlistId;
        if (wanted.isEmpty())
            wanted = m_storage.getCoreData(StorageKeys::recentPlaylistId);
        if (wanted.isEmpty())
            wanted = playlists.first()->id;
        // The fallback when no id matches. With playlists A and B and a recent id of B, an empty
        // playlistId gives B; with a recent id that is no longer in the list, the loop finds
        // nothing and A stays chosen.
        PlayListModelPtr chosen = playlists.first();
        for (const PlayListModelPtr &playlist : playlists) {
            if (playlist->id == wanted) {
                chosen = playlist;
                break;
            }
        }

        // Saves the id of the playlist really chosen, not the wanted one, so an outdated recent id
        // is replaced here.
        m_storage.saveCoreData(StorageKeys::recentPlaylistId, chosen->id);
        // The box has to be open before the user agent is read and before the saved catalogue is
        // looked for.
        co_await m_storage.initDataStroage(chosen->id);

        // Without goHome the playlist state is left alone here; selectPlayList records the
        // selection once this has returned.
        if (goHome)
            m_blocs.playList->selectPlayList(chosen->id);

        const QString userAgent = m_storage.getStringData(StorageKeys::userAgent);
        m_account.userAgent = userAgent.isEmpty() ? AppConstants::USER_AGENT_DEFAULT : userAgent;
        shareAccount();

        const bool isXtreme = co_await checkIsXtreme(chosen->url);
        // A copy for the load below, because the next login or checkIsXtreme overwrites or resets
        // the member.
        const std::optional<LoadFailure> loginFailure = m_loginFailure;
        // A provider out of reach, not one that refuses the account: what the box saved of it.
        const bool fromSaved = !isXtreme && loginFailure && loginFailure->kind != LoadFailure::Kind::LoginRefused
                               && m_content.hasSavedXtreamCatalogue();
        // Three outcomes: a login that worked gives false; a provider out of reach with a saved
        // catalogue also gives false, so the playlist stays an Xtream one; anything else, such as
        // a refused login or a URL without credentials, gives true and is loaded from its URL.
        // Shared before loadContents so that the repositories know the kind of playlist when the
        // load starts.
        m_account.isM3uPlaylist = !isXtreme && !fromSaved;
        shareAccount();
        // The playlist's own expiry, never the one of the playlist before.
        if (!isXtreme)
            m_blocs.user->updateExpired(fromSaved ? QStringLiteral("null") : QString());
        // Only hands the load to the content state; it runs on while we go on.
        if (isXtreme)
            m_blocs.content->loadContents();
        else if (fromSaved)
            m_blocs.content->loadContents(QString(), loginFailure);
        else
            m_blocs.content->loadContents(chosen->url, loginFailure);

        if (goHome) {
            // A precise timer: a coarse one may fire up to 5 % early.
            QTimer delay;
            // On the 2 s of kGoHomeDelay, 5 % would open the home screen up to 100 ms early.
            delay.setTimerType(Qt::PreciseTimer);
            delay.setSingleShot(true);
            delay.start(kGoHomeDelay);
            co_await qCoro(delay).waitForTimeout();
            if (m_goHome)
                m_goHome();
        }
    } catch (...) {
        // Nothing is rolled back: a recent id already saved and account values already shared stay
        // as they are.
        qCDebug(lcCore) << "playlist selection failed: an unknown error";
        // A selection that fails ends where it is; the screens show what the states hold.
    }
}

// The order differs from a selection with goHome: there the playlist state changes before the
// login, here only after the load has been handed over. select swallows its failures, so the
// second step runs after a failed selection too.
QCoro::Task<> PlaylistSession::selectPlayList(QString playlistId)
{
    co_await select(playlistId, false);
    m_blocs.playList->selectPlayList(playlistId);
}

// Looks the id up in the current list on each call, so an edited playlist is returned in its new
// form, and an id that matches no entry gives null.
PlayListModelPtr PlaylistSession::selectedPlaylist() const
{
    const PlayListState &state = m_blocs.playList->state();
    for (const PlayListModelPtr &playlist : state.playlists) {
        if (playlist->id == state.selectedPlaylistId)
            return playlist;
    }
    return nullptr;
}

PlayListModelPtr PlaylistSession::getCurrentPlaylst() const
{
    if (PlayListModelPtr playlist = selectedPlaylist())
        return playlist;
    throw std::runtime_error("no playlist is selected");
}

QCoro::Task<bool> PlaylistSession::checkIsXtreme(QString url)
{
    // Cleared before the URL is read, so that a URL that cannot be read does not leave the failure
    // of the playlist before.
    m_loginFailure.reset();
    const std::optional<ProviderAccount> read = ProviderAccount::fromPlaylistUrl(url);
    if (!read)
        co_return false;
    // Only the four values that come from the URL are replaced; the user agent that select has
    // just set survives. They must be in place before login, which reads apiUrl from m_account.
    m_account.serverUrl = read->serverUrl;
    m_account.username = read->username;
    m_account.password = read->password;
    m_account.apiUrl = read->apiUrl;
    shareAccount();
    const bool loggedIn = co_await login();
    // Without credentials the login only tries whether the URL is an account: its
    // failure says nothing about the playlist.
    if (read->username.isEmpty())
        m_loginFailure.reset();
    co_return loggedIn;
}

QCoro::Task<bool> PlaylistSession::login()
{
    const ProviderLoginResult result = co_await m_playlists.login(m_account.apiUrl);
    if (const LoadFailure *failure = std::get_if<LoadFailure>(&result)) {
        // A failed login changes only m_loginFailure: the account keeps its time offset and the
        // user state its expiry until select updates it.
        m_loginFailure = *failure;
        co_return false;
    }
    m_loginFailure.reset();
    const ProviderLoginAnswer &answer = std::get<ProviderLoginAnswer>(result);
    // Known only from the provider's answer, hence a second sharing after the one in
    // checkIsXtreme.
    m_account.timeOffset = answer.timeOffset;
    shareAccount();
    m_blocs.user->updateExpired(answer.expireAt);
    co_return true;
}

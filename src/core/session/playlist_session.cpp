// PlaylistSession's selection: a playlist, its provider login and the account it gives.
#include "session/playlist_session.h"

#include "runtime/app_constants.h"
#include "blocs/content_bloc.h"
#include "blocs/playlist_bloc.h"
#include "blocs/user_bloc.h"
#include "repositories/content_repository.h"
#include "repositories/player_repository.h"
#include "repositories/playlist_repository.h"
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
        const QList<PlayListModelPtr> playlists = m_blocs.playList->state().playlists;
        if (playlists.isEmpty())
            co_return;

        QString wanted = playlistId;
        if (wanted.isEmpty())
            wanted = m_storage.getCoreData(StorageKeys::recentPlaylistId);
        if (wanted.isEmpty())
            wanted = playlists.first()->id;
        PlayListModelPtr chosen = playlists.first();
        for (const PlayListModelPtr &playlist : playlists) {
            if (playlist->id == wanted) {
                chosen = playlist;
                break;
            }
        }

        m_storage.saveCoreData(StorageKeys::recentPlaylistId, chosen->id);
        co_await m_storage.initDataStroage(chosen->id);

        if (goHome)
            m_blocs.playList->selectPlayList(chosen->id);

        const QString userAgent = m_storage.getStringData(StorageKeys::userAgent);
        m_account.userAgent = userAgent.isEmpty() ? AppConstants::USER_AGENT_DEFAULT : userAgent;
        shareAccount();

        const bool isXtreme = co_await checkIsXtreme(chosen->url);
        m_account.isM3uPlaylist = !isXtreme;
        shareAccount();
        // Only hands the load to the content state; it runs on while we go on.
        if (isXtreme)
            m_blocs.content->loadContents();
        else
            m_blocs.content->loadContents(chosen->url);

        if (goHome) {
            // A precise timer: a coarse one may fire up to 5 % early.
            QTimer delay;
            delay.setTimerType(Qt::PreciseTimer);
            delay.setSingleShot(true);
            delay.start(kGoHomeDelay);
            co_await qCoro(delay).waitForTimeout();
            if (m_goHome)
                m_goHome();
        }
    } catch (...) {
        // A selection that fails ends where it is; the screens show what the states hold.
    }
}

QCoro::Task<> PlaylistSession::selectPlayList(QString playlistId)
{
    co_await select(playlistId, false);
    m_blocs.playList->selectPlayList(playlistId);
}

PlayListModelPtr PlaylistSession::getCurrentPlaylst() const
{
    const PlayListState &state = m_blocs.playList->state();
    for (const PlayListModelPtr &playlist : state.playlists) {
        if (playlist->id == state.selectedPlaylistId)
            return playlist;
    }
    throw std::runtime_error("no playlist is selected");
}

QCoro::Task<bool> PlaylistSession::checkIsXtreme(QString url)
{
    const std::optional<ProviderAccount> read = ProviderAccount::fromPlaylistUrl(url);
    if (!read)
        co_return false;
    m_account.serverUrl = read->serverUrl;
    m_account.username = read->username;
    m_account.password = read->password;
    m_account.apiUrl = read->apiUrl;
    shareAccount();
    co_return co_await login();
}

QCoro::Task<bool> PlaylistSession::login()
{
    const std::optional<ProviderLoginAnswer> answer = co_await m_playlists.login(m_account.apiUrl);
    if (!answer)
        co_return false;
    m_account.timeOffset = answer->timeOffset;
    shareAccount();
    m_blocs.user->updateExpired(answer->expireAt);
    co_return true;
}

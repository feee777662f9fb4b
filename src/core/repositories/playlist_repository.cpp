#include "repositories/playlist_repository.h"

#include "runtime/app_config.h"
#include "runtime/app_constants.h"
#include "blocs/content_bloc.h"
#include "blocs/playlist_bloc.h"
#include "blocs/user_bloc.h"
#include "repositories/provider_account.h"
#include "repositories/provider_login.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QCoro/QCoroTimer>
#include <QTimer>
#include <stdexcept>

PlaylistRepository::PlaylistRepository(std::unique_ptr<QNetworkAccessManager> http, StorageRepository &storage,
                                       UtilRepository &util, DataEncodeRepository &dataEncode)
    : m_http(std::move(http)), m_storage(storage), m_util(util), m_dataEncode(dataEncode),
      m_backend(*m_http, dataEncode)
{
}

PlaylistRepository::~PlaylistRepository() = default;

QCoro::Task<> PlaylistRepository::select(QString playlistId, bool goHome)
{
    try {
        QList<PlayListModelPtr> playlists;
        if (const auto playListBloc = m_blocs.playList.lock())
            playlists = playListBloc->state().playlists;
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

        if (goHome) {
            const auto playListBloc = m_blocs.playList.lock();
            if (!playListBloc)
                co_return;
            playListBloc->selectPlayList(chosen->id, true);
        }

        const QString userAgent = m_storage.getStringData(StorageKeys::userAgent);
        AppConstants::USER_AGENT = userAgent.isEmpty() ? AppConstants::USER_AGENT_DEFAULT : userAgent;

        const bool isXtreme = co_await checkIsXtreme(chosen->url);
        AppConfig::instance().isM3uPlaylist = !isXtreme;
        {
            const auto contentBloc = m_blocs.content.lock();
            if (!contentBloc)
                co_return;
            // Only hands the load to the content state; it runs on while we go on.
            if (isXtreme)
                contentBloc->loadContents();
            else
                contentBloc->loadContents(chosen->url);
        }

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

PlayListModelPtr PlaylistRepository::getCurrentPlaylst() const
{
    const auto playListBloc = m_blocs.playList.lock();
    if (!playListBloc)
        throw std::runtime_error("no playlist state");
    const PlayListState &state = playListBloc->state();
    for (const PlayListModelPtr &playlist : state.playlists) {
        if (playlist->id == state.selectedPlaylistId)
            return playlist;
    }
    throw std::runtime_error("no playlist is selected");
}

QCoro::Task<bool> PlaylistRepository::checkIsXtreme(QString url)
{
    const std::optional<ProviderAccount> account = ProviderAccount::fromPlaylistUrl(url);
    if (!account)
        co_return false;
    AppConfig &config = AppConfig::instance();
    config.providerServerUrl = account->serverUrl;
    config.providerUsername = account->username;
    config.providerPassword = account->password;
    config.providerApiUrl = account->apiUrl();
    co_return co_await login();
}

QCoro::Task<bool> PlaylistRepository::login()
{
    try {
        const std::optional<ProviderLoginAnswer> answer =
            co_await ProviderLogin::request(*m_http, AppConfig::instance().providerApiUrl);
        if (!answer)
            co_return false;
        AppConfig::instance().providerTimeOffset = answer->timeOffset;
        if (const auto userBloc = m_blocs.user.lock())
            userBloc->updateExpired(answer->expireAt);
        co_return true;
    } catch (...) {
        co_return false;
    }
}

#pragma once

#include "records/contents_type.h"
#include "playback/player_engine.h"
#include "playback/player_theme.h"
#include "repositories/provider_account.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

class AppLocalizations;
class StorageRepository;
class ViewContext;
struct ChannelModel;
struct ContentModel;
struct EpisodModel;
struct ProgramModel;

// Stream URLs, player settings and the personal lists that playback writes.
// URLs are those of the provider account it was handed last; lists live in the
// selected playlist's box; every write answers false when the kind has no such
// list or the store cannot be written. UI thread only.
class PlayerRepository {
public:
    using TrackAction = std::function<void(const MediaTrack &)>;

    explicit PlayerRepository(StorageRepository &storage) : m_storage(storage) {}

    // The selected playlist's provider account; the selection hands it in.
    void setAccount(ProviderAccount account) { m_account = std::move(account); }
    const ProviderAccount &account() const { return m_account; }

    // server/kind/user/password/id.ext of the account; live streams end in ".m3u8" when the
    // stored "stream-format" is "2" (HLS), else in ".ts".
    // User name, password, id and extension are percent-encoded.
    QString getPlayUrl(const QString &kind, const QString &streamId, const QString &extension) const;
    // server/streaming/timeshift.php?... for a programme: its start on the provider's wall
    // clock ("yyyy-MM-dd:HH-mm") and its length in whole minutes.
    QString getProgramPlayUrl(const QString &streamId, const ProgramModel &program) const;
    // What a player opens for a movie, an episode or a live channel: the entry's own address in
    // an M3U playlist, else the account's (getPlayUrl), with the entry's headers and the
    // playlist's agent (StreamMedia).
    MediaItem movieStream(const ContentModel &movie) const;
    MediaItem episodeStream(const EpisodModel &episode) const;
    MediaItem liveStream(const ChannelModel &channel) const;

    // Ask which audio (subtitle) track to play: a toast when the media has none to choose,
    // else the choice dialog; onSelect gets the chosen track after "OK". The caller applies it.
    void setAutioTrack(ViewContext &context, const PlayerEngine &player, TrackAction onSelect) const;
    void setSubtitle(ViewContext &context, const PlayerEngine &player, TrackAction onSelect) const;

    // Plus or minus 10 on the engine's scale; callers keep within 0..200.
    static void volumUp(PlayerEngine &player);
    static void volumDown(PlayerEngine &player);
    // Ten seconds on or back, stopping at the end and at the start.
    static void seekForward(PlayerEngine &player);
    static void seekPreview(PlayerEngine &player);

    // Stored preferences, read anew on every call; empty or unreadable values give the defaults.
    double getSubtitleSize() const;                  // 40
    quint32 getSubtitleColor(bool background) const; // ARGB; white text, black at 87 % behind
    bool getSubtitleEnabled() const;                 // shown
    int getPicturePostion() const;                   // 0 bottom right, 1 top right, 2 top left, 3 bottom left
    bool getHardwareDecoding() const;                // on
    QString getExternalPlayer() const;               // the first of ExternalPlayer::installed(); empty when none
    static PlayerTheme setPlayerTheme() { return {}; }

    // The string catalogue of the stored interface language (English when none is stored).
    const AppLocalizations &strings() const;

    // Toggles key in the favourites of kind.
    QCoro::Task<bool> liked(ContentsType kind, QString key);
    // Puts key at the front of the history of kind, moving it there when it was further back.
    QCoro::Task<bool> watched(ContentsType kind, QString key);
    // Records "id-progress" at the front, keeping the newest kContinueWatchingLimit entries;
    // episodes pass "seriesId:episodeId".
    QCoro::Task<bool> saveToContinueWatching(ContentsType kind, QString id, double progress);
    // Drops a movie's continue-watching entry.
    QCoro::Task<bool> removeFromContinueWatching(QString id);

private:
    bool removeContinueEntry(const QString &key, const QString &id);
    QString preference(QLatin1String key) const;
    void chooseTrack(ViewContext &context, const QList<MediaTrack> &tracks, const MediaTrack &current,
                     const QString &titleKey, const QString &emptyKey, TrackAction onSelect) const;

    StorageRepository &m_storage;
    ProviderAccount m_account;
};

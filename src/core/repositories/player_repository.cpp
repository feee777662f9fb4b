/*
 * Turns the current provider account, the stored preferences and the personal lists into what
 * playback needs. The stream methods take an entry's own address for an M3U playlist and otherwise
 * build one from m_account, so setAccount has to come before them. Preferences pass through one
 * reader that answers with an empty text when there is nothing to read, and each getter then picks
 * its default. List changes read the whole list, alter the copy and save it back; a store that
 * throws is logged and reported as false.
 */
#include "repositories/player_repository.h"

#include "l10n/app_localizations.h"
#include "playback/external_player.h"
#include "playback/stream_media.h"
#include "playback/track_choice_list.h"
#include "records/channel_model.h"
#include "records/content_model.h"
#include "records/episod_model.h"
#include "records/program_model.h"
#include "repositories/provider_urls.h"
#include "runtime/core_log.h"
#include "runtime/view_context.h"
#include "storage/personal_lists.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QDateTime>

#include <cmath>
#include <exception>

using namespace std::chrono_literals;

// The lists are read with getListData, so an empty value becomes one empty
// entry that is written back; it matches no id and readers skip it.
QCoro::Task<bool> PlayerRepository::liked(ContentsType kind, QString key)
{
    const QString listKey = StorageKeys::favoriteKey(kind);
    if (listKey.isEmpty())
        co_return false;
    try {
        // Nothing is awaited between this read and the save, so on the UI thread no other task can
        // change the list in between and have its change overwritten.
        QStringList list = m_storage.getListData(listKey);
        const qsizetype at = list.indexOf(key);
        if (at >= 0)
            list.removeAt(at);
        else
            list.append(key);
        m_storage.saveListData(listKey, list);
        co_return true;
    } catch (const std::exception &error) {
        qCDebug(lcCore) << "favourite not toggled:" << error.what();
        co_return false;
    }
}

QCoro::Task<bool> PlayerRepository::watched(ContentsType kind, QString key)
{
    const QString listKey = StorageKeys::watchedKey(kind);
    if (listKey.isEmpty())
        co_return false;
    try {
        // Most recent first: watching again moves the item to the front.
        QStringList list = m_storage.getListData(listKey);
        // An item already at the front costs no write. value(0) gives an empty text for an empty
        // list, where list[0] would be out of range. Further back, removeAll also clears repeated
        // copies before the key goes to the front.
        if (list.value(0) != key) {
            list.removeAll(key);
            list.prepend(key);
            m_storage.saveListData(listKey, list);
        }
        co_return true;
    } catch (const std::exception &error) {
        qCDebug(lcCore) << "watched not saved:" << error.what();
        co_return false;
    }
}

// Answers true when an entry was found and the shortened list saved, false when the list is left
// untouched. A failing store throws through to the caller, which has the catch.
bool PlayerRepository::removeContinueEntry(const QString &key, const QString &id)
{
    QStringList list = m_storage.getListData(key);
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Entries carry a progress next to the id, so the whole text cannot be compared. The first
        // match ends the search, which relies on an id being in the list at most once.
        if (PersonalLists::idOf(list[i]) == id) {
            list.removeAt(i);
            m_storage.saveListData(key, list);
            return true;
        }
    }
    return false;
}

QCoro::Task<bool> PlayerRepository::saveToContinueWatching(ContentsType kind, QString id, double progress)
{
    // Every kind other than an episode lands in the movie list.
    const QString key =
        kind == ContentsType::episod ? StorageKeys::continueWatchEpisods : StorageKeys::continueWatchMovies;
    try {
        // The old entry goes first, because its progress differs and it would otherwise stay
        // beside the new one. The list has to be read after this call: a copy taken earlier would
        // write the old entry back.
        removeContinueEntry(key, id);
        QStringList list = m_storage.getListData(key);
        list.prepend(PersonalLists::continueEntry(id, progress));
        // New entries go in at the front, so cutting the end drops the ones recorded longest ago.
        if (list.size() > PersonalLists::kContinueWatchingLimit)
            list.resize(PersonalLists::kContinueWatchingLimit);
        m_storage.saveListData(key, list);
        co_return true;
    } catch (const std::exception &error) {
        qCDebug(lcCore) << "continue watching not saved:" << error.what();
        co_return false;
    }
}

QCoro::Task<bool> PlayerRepository::removeFromContinueWatching(QString id)
{
    try {
        // The result is not passed on: an id without an entry also answers true, since it is gone
        // either way.
        removeContinueEntry(StorageKeys::continueWatchMovies, id);
        co_return true;
    } catch (const std::exception &error) {
        qCDebug(lcCore) << "continue watching not removed:" << error.what();
        co_return false;
    }
}

QString PlayerRepository::getPlayUrl(const QString &kind, const QString &streamId, const QString &extension) const
{
    // Live channels follow the chosen stream format: "2" asks for HLS, anything else for MPEG-TS.
    const QString ext = kind != u"live"                                 ? extension
                        : preference(StorageKeys::streamFormat) == u"2" ? QStringLiteral("m3u8")
                                                                        : QStringLiteral("ts");
    // The kind goes in unencoded, so it must be a plain path word such as "movie". The slash is
    // added here, so the server address is expected without one at its end.
    return m_account.serverUrl + u'/' + kind + u'/' + ProviderUrls::encode(m_account.username) + u'/'
           + ProviderUrls::encode(m_account.password) + u'/' + ProviderUrls::encode(streamId) + u'.'
           + ProviderUrls::encode(ext);
}

QString PlayerRepository::getProgramPlayUrl(const QString &streamId, const ProgramModel &program) const
{
    // Text that is no number reads as 0. The start is formatted in the device's local time after
    // timeOffset seconds are taken off: with an offset of 3600, a programme that starts at 20:00
    // on this device is requested as 19:00.
    const qint64 start = program.startTimestamp.toLongLong();
    const qint64 stop = program.stopTimestamp.toLongLong();
    // The provider reads the start on its own wall clock.
    const QString startText =
        QDateTime::fromSecsSinceEpoch(start - m_account.timeOffset).toString(QStringLiteral("yyyy-MM-dd:HH-mm"));
    // A programme of 5399 seconds gives 89 minutes, not 90.
    const qint64 minutes = (stop - start) / 60; // whole minutes, toward zero
    return m_account.serverUrl + QLatin1String("/streaming/timeshift.php?username=")
           + ProviderUrls::encode(m_account.username) + QLatin1String("&password=")
           + ProviderUrls::encode(m_account.password) + QLatin1String("&stream=") + ProviderUrls::encode(streamId)
           + QLatin1String("&start=") + startText + QLatin1String("&duration=") + QString::number(minutes);
}

MediaItem PlayerRepository::movieStream(const ContentModel &movie) const
{
    const QString url = m_account.isM3uPlaylist ? movie.m3uUrl.toString()
                                                : getPlayUrl(QStringLiteral("movie"), movie.id, movie.extension);
    return StreamMedia::of(url, movie.streamHeaders, m_account.userAgent);
}

MediaItem PlayerRepository::episodeStream(const EpisodModel &episode) const
{
    const QString url = m_account.isM3uPlaylist ? episode.m3uUrl.toString()
                                                : getPlayUrl(QStringLiteral("series"), episode.id, episode.extension);
    return StreamMedia::of(url, episode.streamHeaders, m_account.userAgent);
}

MediaItem PlayerRepository::liveStream(const ChannelModel &channel) const
{
    const QString url = m_account.isM3uPlaylist ? channel.m3uUrl.toString()
                                                : getPlayUrl(QStringLiteral("live"), channel.id, channel.extension);
    return StreamMedia::of(url, channel.streamHeaders, m_account.userAgent);
}

const AppLocalizations &PlayerRepository::strings() const
{
    const QString code = preference(StorageKeys::languageCode);
    const LocaleId locale = LocaleId::parse(code);
    // A stored code without a catalogue falls through to English as well, so callers get a usable
    // catalogue for whatever text is stored.
    if (!code.isEmpty() && AppLocalizations::isSupported(locale))
        return AppLocalizations::lookupAppLocalizations(locale);
    return AppLocalizations::lookupAppLocalizations(LocaleId::parse(u"en"));
}

void PlayerRepository::chooseTrack(ViewContext &context, const QList<MediaTrack> &tracks, const MediaTrack &current,
                                   const QString &titleKey, const QString &emptyKey, TrackAction onSelect) const
{
    const AppLocalizations &catalogue = strings();
    if (!TrackChoiceList::hasChoice(tracks)) {
        context.showToast(catalogue.text(emptyKey));
        return;
    }
    // The row texts, the marked index and the entries come from this one object, because the
    // dialog answers with a row number that is then used as an index into the entries. Their order
    // must stay the same.
    const TrackChoiceList choices(tracks, current);
    ChoiceDialogRequest request;
    request.title = catalogue.text(titleKey);
    request.rows = choices.rowTexts(catalogue);
    request.markedIndex = choices.markedIndex();
    request.width = 400;
    request.height = choices.dialogHeight();
    request.background = QColor(0x14, 0x13, 0x1A, 0xFF);
    // The entries and the action are held by the callback itself, so it does not depend on this
    // function's locals when the dialog answers. An empty action is allowed and skipped, as
    // calling it would throw.
    context.showChoiceDialog(request, [entries = choices.entries(), onSelect = std::move(onSelect)](int index) {
        // "OK" with no row marked reports -1: nothing to apply.
        if (index >= 0 && index < entries.size() && onSelect)
            onSelect(entries[index]);
    });
}

void PlayerRepository::setAutioTrack(ViewContext &context, const PlayerEngine &player, TrackAction onSelect) const
{
    chooseTrack(context, player.audioTracks(), player.audioTrack(), QStringLiteral("audio_track"),
                QStringLiteral("no_audio"), std::move(onSelect));
}

void PlayerRepository::setSubtitle(ViewContext &context, const PlayerEngine &player, TrackAction onSelect) const
{
    chooseTrack(context, player.subtitleTracks(), player.subtitleTrack(), QStringLiteral("subtitle"),
                QStringLiteral("no_subtitle"), std::move(onSelect));
}

void PlayerRepository::volumUp(PlayerEngine &player)
{
    player.setVolume(player.volume() + 10);
}

void PlayerRepository::volumDown(PlayerEngine &player)
{
    player.setVolume(player.volume() - 10);
}

void PlayerRepository::seekForward(PlayerEngine &player)
{
    const auto position = player.position();
    const auto duration = player.duration();
    // With a duration of 100 s, position 90 s moves to 100 s by the first branch; position 95 s
    // takes the second and stops at 100 s instead of asking for 105 s.
    player.seek(duration - 10s >= position ? position + 10s : duration);
}

void PlayerRepository::seekPreview(PlayerEngine &player)
{
    const auto position = player.position();
    // The limit is one microsecond short of ten seconds, so a position of exactly 10 s is still
    // subtracted and gives 0, and the target does not go negative.
    player.seek(position > 9'999'999us ? position - 10s : 0us);
}

QString PlayerRepository::preference(QLatin1String key) const
{
    // No core box yet: the defaults apply.
    return m_storage.hasCoreBox() ? m_storage.getCoreData(key) : QString();
}

double PlayerRepository::getSubtitleSize() const
{
    bool ok = false;
    const double size = preference(StorageKeys::subtitleSize).trimmed().toDouble(&ok);
    return ok && std::isfinite(size) && size > 0 ? size : 40.0;
}

quint32 PlayerRepository::getSubtitleColor(bool background) const
{
    const QString text = preference(background ? StorageKeys::subtitleBackgroundColor : StorageKeys::subtitleColor);
    bool ok = false;
    // The text is read as decimal, so a form like "0xFF000000" fails and gives the default. Both
    // "4278190080" and "-16777216" end up as 0xFF000000, opaque black.
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return background ? 0xDD000000u : 0xFFFFFFFFu;
    return quint32(quint64(value) & 0xFFFFFFFFu); // a negative (signed 32-bit) form means the same bits
}

bool PlayerRepository::getSubtitleEnabled() const
{
    const QString text = preference(StorageKeys::subtitleEnabled);
    // Nothing stored means shown. Once something is stored, "1" is the one text that keeps
    // subtitles on; "true" would turn them off.
    return text.isEmpty() || text == u"1";
}

bool PlayerRepository::getHardwareDecoding() const
{
    // Just the exact text "no" turns it off, so an empty or unknown value leaves decoding in
    // hardware.
    return preference(StorageKeys::hardwareDecoding) != u"no";
}

QString PlayerRepository::getExternalPlayer() const
{
    const QString stored = preference(StorageKeys::externalPlayer);
    // A stored choice is returned as it is, without a look at the installed players. value(0)
    // gives an empty text when that list is empty.
    return stored.isEmpty() ? ExternalPlayer::installed().value(0) : stored;
}

int PlayerRepository::getPicturePostion() const
{
    bool ok = false;
    const int corner = preference(StorageKeys::pipPosition).trimmed().toInt(&ok);
    // Corners run from 0 to 3; "4", "-1" and unreadable text all give 0.
    return ok && corner >= 0 && corner <= 3 ? corner : 0;
}

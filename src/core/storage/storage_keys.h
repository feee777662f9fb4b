#pragma once

#include "records/contents_type.h"

#include <QLatin1String>
#include <array>

// Keys of the local store. Core box keys first, then the per-playlist box keys.
namespace StorageKeys {

// Core box.
inline constexpr QLatin1String languageCode{"language-code"};
inline constexpr QLatin1String deviceId{"device-id"};
inline constexpr QLatin1String deviceKey{"device-key"};
inline constexpr QLatin1String macAddress{"mac-address"};
inline constexpr QLatin1String playlists{"playlists"};
inline constexpr QLatin1String themeData{"theme-data"};
inline constexpr QLatin1String readNotifications{"read-notifications"};
inline constexpr QLatin1String recentPlaylistId{"recent-playlist-id"};
inline constexpr QLatin1String themeCurrentId{"theme-current-id"};
inline constexpr QLatin1String visibleArchiveIcon{"visible-archive-icon"};
inline constexpr QLatin1String channelAutoPlay{"channel-auto-play"};
inline constexpr QLatin1String streamFormat{"stream-format"};
inline constexpr QLatin1String sortChannelType{"sort-channel-type"};
inline constexpr QLatin1String contentUpdatePeriod{"content-update-period"};
inline constexpr QLatin1String savedContentUpdateDate{"saved-content-update-date"};
inline constexpr QLatin1String lockCode{"lock-code"};
// Wrong PINs in a row, and until when (milliseconds since the epoch) the next one is refused.
inline constexpr QLatin1String lockMisses{"lock-misses"};
inline constexpr QLatin1String lockRefusedUntil{"lock-refused-until"};
inline constexpr QLatin1String timeFormat{"time-format"};
inline constexpr QLatin1String subtitleSize{"subtitle-size"};
inline constexpr QLatin1String subtitleColor{"subtitle-color"};
inline constexpr QLatin1String subtitleBackgroundColor{"subtitle-background-color"};
inline constexpr QLatin1String subtitleEnabled{"subtitle-enabled"};
inline constexpr QLatin1String pipPosition{"pip-position"};
// "no" decodes every stream on the CPU; anything else (or nothing) lets the player use the graphics card.
inline constexpr QLatin1String hardwareDecoding{"hardware-decoding"};
// The program a stream is handed to ("open in another player"); empty: the first mpv or VLC found.
inline constexpr QLatin1String externalPlayer{"external-player"};
// Followed by a hash of an M3U playlist's address: the guide address its user set.
inline constexpr QLatin1String playlistGuideUrl{"playlist-guide-url-"};

// Per-playlist box: the guide channel the user chose for a channel, a JSON object of
// stream id to the guide's channel id.
inline constexpr QLatin1String guideChoices{"guide-choices"};

// Per-playlist box: personal lists.
inline constexpr QLatin1String watchedMovies{"watched-movies"};
inline constexpr QLatin1String watchedSeries{"watched-series"};
inline constexpr QLatin1String watchedEpisods{"watched-episods"};
inline constexpr QLatin1String watchedChannels{"watched-channels"};
inline constexpr QLatin1String favoriteMovies{"favorite-movies"};
inline constexpr QLatin1String favoriteSeries{"favorite-series"};
inline constexpr QLatin1String favoriteEpisods{"favorite-episods"};
inline constexpr QLatin1String favoriteChannels{"favorite-channels"};
inline constexpr QLatin1String continueWatchMovies{"continue-watch-movies"};
inline constexpr QLatin1String continueWatchEpisods{"continue-watch-episods"};
inline constexpr QLatin1String lockedMovies{"locked-movies"};
inline constexpr QLatin1String lockedSeries{"locked-series"};
inline constexpr QLatin1String lockedChannels{"locked-channels"};
inline constexpr QLatin1String categoryOrderChannel{"category-order-channel"};
inline constexpr QLatin1String categoryOrderMovie{"category-order-movie"};
inline constexpr QLatin1String categoryOrderSeries{"category-order-series"};

// Per-playlist box: the catalogue cache.
inline constexpr QLatin1String savedMovieCategories{"saved-movie-categories"};
inline constexpr QLatin1String savedSeriesCategories{"saved-series-categories"};
inline constexpr QLatin1String savedChannelCategories{"saved-channel-categories"};
inline constexpr QLatin1String savedMovies{"saved-movies"};
inline constexpr QLatin1String savedSeries{"saved-series"};
inline constexpr QLatin1String savedChannels{"saved-channels"};
inline constexpr QLatin1String savedM3uData{"saved-m3u-data"};
// Clearing the catalogue cache writes "" to each of these.
inline constexpr std::array<QLatin1String, 7> catalogueCacheKeys{
    savedMovieCategories, savedSeriesCategories, savedChannelCategories, savedMovies,
    savedSeries,          savedChannels,         savedM3uData,
};

// Per-playlist box: the programmes the user asked to be reminded of (a JSON list).
inline constexpr QLatin1String reminders{"reminders"};

// Per-playlist box: the playback user agent of the playlist.
inline constexpr QLatin1String userAgent{"user-agent"};

// The personal list of a kind; an empty key for kinds that have none.
constexpr QLatin1String favoriteKey(ContentsType kind)
{
    switch (kind) {
    case ContentsType::movie:
        return favoriteMovies;
    case ContentsType::episod:
        return favoriteEpisods;
    case ContentsType::series:
        return favoriteSeries;
    case ContentsType::channel:
        return favoriteChannels;
    default:
        return QLatin1String();
    }
}

constexpr QLatin1String watchedKey(ContentsType kind)
{
    switch (kind) {
    case ContentsType::movie:
        return watchedMovies;
    case ContentsType::episod:
        return watchedEpisods;
    case ContentsType::series:
        return watchedSeries;
    case ContentsType::channel:
        return watchedChannels;
    default:
        return QLatin1String();
    }
}

// Episodes have no hidden categories of their own.
constexpr QLatin1String lockedKey(ContentsType kind)
{
    switch (kind) {
    case ContentsType::movie:
        return lockedMovies;
    case ContentsType::series:
        return lockedSeries;
    case ContentsType::channel:
        return lockedChannels;
    default:
        return QLatin1String();
    }
}

} // namespace StorageKeys

#pragma once

#include <QtGlobal>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class ItemKind { Live, Movie, Series };

struct CatalogueSizes {
    int live = 40;
    int movies = 60;
    int series = 12;
};

struct Category {
    int id = 0;
    std::string name;
    int region = 0;
    bool adult = false;
};

struct LiveChannel {
    int index = 0;
    qint64 streamId = 0;
    bool idAsText = false;
    std::string name;
    int categoryIndex = -1; // -1: the panel sends "category_id": null
    bool hasEpg = false;
    std::string epgChannelId;
    qint64 added = 0;
    bool archive = false;
    int archiveDays = 0;
    bool archiveDaysAsText = false;
    bool customSidNull = false;
    bool hasIcon = true;
    int region = 0;
    bool twoAudio = false; // its stream has a second audio track
};

enum class RatingForm { Text, Number, Empty };

struct Movie {
    int index = 0;
    qint64 streamId = 0;
    bool idAsText = false;
    std::string name;
    int categoryIndex = -1;
    double rating = 0;
    RatingForm ratingForm = RatingForm::Text;
    double rating5 = 0;
    qint64 added = 0;
    std::string extension;
    bool multiTrack = false;
    bool hasIcon = true;
    int tmdbId = 0;
    std::string trailer;
    int year = 0;
    std::string genre, cast, director, plot, country;
    int age = 0;
    bool customSidNull = false;
    int region = 0;
    int seconds = 0; // how long its file plays
};

struct Series {
    int index = 0;
    qint64 seriesId = 0;
    bool idAsText = false;
    std::string name;
    int categoryIndex = -1;
    bool hasCover = true;
    std::string plot, cast, director, genre, releaseDate;
    qint64 lastModified = 0;
    double rating = 0;
    bool ratingAsNumber = false;
    double rating5 = 0;
    int backdrops = 0; // -1: the panel sends "backdrop_path": null
    std::string trailer;
    int runTimeForm = 0; // 0 "45", 1 "", 2 the number 45
    int runTime = 0;
    std::string extension;
    bool multiTrack = false;
    bool seasonsListed = true; // false: "seasons": [] as many panels send
    std::vector<int> episodesPerSeason;
    int tmdbId = 0;
    int region = 0;
};

struct Episode {
    int seriesIndex = 0;
    int season = 1;
    int number = 1;
    qint64 id = 0;
    std::string title; // as the panel's JSON names it: "Show - S01E02 - Words"
    std::string extension;
    bool multiTrack = false;
    qint64 added = 0;
    std::string plot;
    std::string releaseDate;
    double rating = 0;
    bool infoEmpty = false; // "info": [] as some panels send
};

// The provider's whole catalogue, made from a seed. Items are computed on
// demand from (seed, kind, index), so a catalogue of any size is ready at once
// and the same seed always gives the same catalogue.
// Immutable after construction: safe to read from several threads.
class Catalogue {
public:
    // Every movie lasts movieSeconds. adultLiveFirst: the adult live category comes first
    // instead of last, so the first channels of the whole list are adult ones.
    // liveTwoAudio: every live stream carries two audio tracks, as some channels send.
    Catalogue(uint64_t seed, CatalogueSizes sizes, int movieSeconds, bool adultLiveFirst = false,
              bool liveTwoAudio = false);

    uint64_t seed() const { return m_seed; }
    int count(ItemKind kind) const;
    const std::vector<Category> &categories(ItemKind kind) const;
    // Index of the category the item at index belongs to.
    int categoryOf(ItemKind kind, int index) const;

    LiveChannel channel(int index) const;
    Movie movie(int index) const;
    Series series(int index) const;
    Episode episode(const Series &series, int season, int number) const;

    std::optional<int> channelIndex(qint64 streamId) const;
    std::optional<int> movieIndex(qint64 streamId) const;
    std::optional<int> seriesIndex(qint64 seriesId) const;
    std::optional<Episode> episodeById(qint64 id) const;

    // Episode name in playlists: "Title S01 E02".
    static std::string episodePlaylistName(const Series &series, int season, int number);

private:
    qint64 channelId(int index) const;
    qint64 movieId(int index) const;
    qint64 seriesId(int index) const;
    static qint64 episodeId(int seriesIndex, int season, int number);
    void makeCategories(ItemKind kind, int itemCount, int firstId);
    int itemRegion(ItemKind kind, int index, uint64_t salt) const;

    uint64_t m_seed;
    CatalogueSizes m_sizes;
    int m_movieSeconds;
    bool m_adultLiveFirst;
    bool m_liveTwoAudio;
    std::vector<Category> m_categories[3];
    std::vector<int> m_blockStart[3]; // first item index of each category, plus the end
};

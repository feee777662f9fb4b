/*
 * Makes up a whole provider catalogue from one seed. Only the categories and the item index at
 * which each category's block starts are stored, both built in the constructor; channels, movies,
 * series and episodes are generated anew on each call. Every generator opens a RandomStream keyed
 * by the seed, a letter and the item's index, so an index gives the same item each time and in
 * whatever order items are asked for. Ids are computed from the index in a way that can be
 * reversed, which is how the lookups by id work without a table.
 */
#include "catalogue.h"

#include "name_vocabulary.h"
#include "random_stream.h"

#include <algorithm>
#include <cmath>

namespace {

// Ids are unique within a kind, not across kinds: series ids advance by 3 and reach 1000, where
// channel ids begin, at index 333. Each kind has its own lookup, so an id is only meaningful
// together with its kind.
constexpr qint64 kFirstChannelId = 1000;
constexpr qint64 kFirstMovieId = 200000;
constexpr qint64 kFirstSeriesId = 1;
constexpr qint64 kFirstEpisodeId = 1000000;
// Episode ids pack (series, season, episode) so an id alone finds its episode.
constexpr int kEpisodesPerSeasonSlot = 16;
// 64 slots hold 4 seasons of 16 episodes. series() stays below that with at most 3 seasons of 5; a
// bigger series would run into the ids of the next one.
constexpr int kEpisodeSlotsPerSeries = 64;

// The enum value indexes the per-kind arrays and also feeds the random keys, so renumbering
// ItemKind changes the generated data.
int kindKey(ItemKind kind)
{
    return int(kind);
}

int categoryCountFor(int items)
{
    // Grows with the square root of the item count: 400 items give 19 categories, 10000 give 95,
    // and the cap of 300 is reached at about 100000.
    if (items <= 0)
        return 0;
    return std::clamp(int(std::lround(std::sqrt(double(items)) * 0.95)), 1, 300);
}

double oneDecimal(double value)
{
    return std::round(value * 10.0) / 10.0;
}

std::string lowerAscii(std::string text)
{
    // Only A to Z change, so bytes of multi-byte characters pass through untouched.
    for (char &c : text) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return text;
}

std::string twoDigits(int value)
{
    std::string out = std::to_string(value);
    return value < 10 ? "0" + out : out;
}

std::string dateText(int year, int month, int day)
{
    return std::to_string(year) + "-" + twoDigits(month) + "-" + twoDigits(day);
}

} // namespace

Catalogue::Catalogue(uint64_t seed, CatalogueSizes sizes, int movieSeconds, bool adultLiveFirst, bool liveTwoAudio)
    : m_seed(seed), m_sizes(sizes), m_movieSeconds(movieSeconds), m_adultLiveFirst(adultLiveFirst),
      m_liveTwoAudio(liveTwoAudio)
{
    // One id space for all categories, as panels keep them in one table.
    const int live = categoryCountFor(sizes.live);
    const int movies = categoryCountFor(sizes.movies);
    // The first ids follow on from each other. With 10000 live channels and 400 movies, live takes
    // 1 to 95, movies 96 to 114, and series start at 115.
    makeCategories(ItemKind::Live, sizes.live, 1);
    makeCategories(ItemKind::Movie, sizes.movies, 1 + live);
    makeCategories(ItemKind::Series, sizes.series, 1 + live + movies);
}

void Catalogue::makeCategories(ItemKind kind, int itemCount, int firstId)
{
    const int count = categoryCountFor(itemCount);
    const auto &regions = Vocabulary::regions();
    auto &categories = m_categories[kindKey(kind)];
    std::vector<std::string> seen;
    for (int i = 0; i < count; ++i) {
        // Each category has a stream of its own, so what one draws cannot shift the others. The
        // letter keeps these draws apart from those made elsewhere for the same kind and index.
        RandomStream random(m_seed, {'C', uint64_t(kindKey(kind)), uint64_t(i)});
        Category category;
        category.id = firstId + i;
        category.region = Vocabulary::pickRegion(random);
        const Region &region = regions[category.region];
        // The last category of a kind is an adult one, so parental-lock paths have data.
        const int adultAt = kind == ItemKind::Live && m_adultLiveFirst ? 0 : count - 1;
        // Kinds with fewer than three categories, which means fewer than 7 items, get no adult
        // one. m_adultLiveFirst moves it to the front for live only.
        if (count >= 3 && i == adultAt) {
            category.adult = true;
            category.name = kind == ItemKind::Live    ? "XXX Adult"
                            : kind == ItemKind::Movie ? "VOD | XXX Movies 18+"
                                                      : "Adults Only Series";
        } else {
            const char *const separators[] = {" | ", " - ", ": ", "| "};
            std::string label = region.categoryWords[random.below(int(region.categoryWords.size()))];
            if (kind == ItemKind::Movie)
                label = "VOD " + label;
            else if (kind == ItemKind::Series)
                label = "SERIES " + label;
            category.name = std::string(region.code) + random.pick(separators) + label;
        }
        // seen holds the names without their suffix, so copies are counted against the plain name:
        // the second becomes "name 2" and the third "name 3".
        int repeat = int(std::count(seen.begin(), seen.end(), category.name));
        seen.push_back(category.name);
        if (repeat > 0)
            category.name += " " + std::to_string(repeat + 1);
        categories.push_back(std::move(category));
    }

    // Items come in category blocks, as panels list them; every category gets
    // at least one item when there are enough items.
    auto &starts = m_blockStart[kindKey(kind)];
    // Block i runs from starts[i] up to, not including, starts[i + 1], so the vector ends with one
    // entry more than there are categories. Without categories it holds just the leading 0.
    starts.assign(1, 0);
    if (count == 0)
        return;
    std::vector<int> weights(count);
    int totalWeight = 0;
    for (int i = 0; i < count; ++i) {
        RandomStream random(m_seed, {'B', uint64_t(kindKey(kind)), uint64_t(i)});
        weights[i] = random.between(5, 15);
        totalWeight += weights[i];
    }
    // One item per category is set aside first and only the rest is shared out by weight. 10 items
    // over weights 5, 10 and 15 leave 7 to share, which gives sizes 2, 3 and 4.
    const int base = itemCount >= count ? 1 : 0;
    const int spare = itemCount - base * count;
    std::vector<int> sizes(count);
    int given = 0;
    for (int i = 0; i < count; ++i) {
        // The product is taken in 64 bits because spare times the weight can exceed an int.
        sizes[i] = base + int(int64_t(spare) * weights[i] / totalWeight);
        given += sizes[i];
    }
    // Rounding down leaves fewer items over than there are categories, so they go one each to the
    // first ones. In the example the tenth item makes the sizes 3, 3 and 4, and the starts 0, 3, 6
    // and 10.
    for (int i = 0; given < itemCount; i = (i + 1) % count, ++given)
        ++sizes[i];
    for (int i = 0; i < count; ++i)
        starts.push_back(starts.back() + sizes[i]);
}

int Catalogue::count(ItemKind kind) const
{
    switch (kind) {
    case ItemKind::Live:
        return m_sizes.live;
    case ItemKind::Movie:
        return m_sizes.movies;
    case ItemKind::Series:
        return m_sizes.series;
    }
    return 0;
}

const std::vector<Category> &Catalogue::categories(ItemKind kind) const
{
    return m_categories[kindKey(kind)];
}

int Catalogue::categoryOf(ItemKind kind, int index) const
{
    const auto &starts = m_blockStart[kindKey(kind)];
    // Finds the first start above index and steps back one. With starts 0, 3, 6 and 10, index 3
    // gives category 1. The index must lie within the kind's item count; past the end the result
    // is no valid category.
    auto it = std::upper_bound(starts.begin(), starts.end(), index);
    return int(it - starts.begin()) - 1;
}

int Catalogue::itemRegion(ItemKind kind, int index, uint64_t salt) const
{
    // Most items take their category's region and the rest draw one of their own. A different salt
    // gives the same item an independent draw.
    RandomStream random(m_seed, {'R', uint64_t(kindKey(kind)), uint64_t(index), salt});
    const int category = categoryOf(kind, index);
    if (category >= 0 && random.chance(0.85))
        return categories(kind)[category].region;
    return Vocabulary::pickRegion(random);
}

qint64 Catalogue::channelId(int index) const
{
    // Each index owns three consecutive ids and the stream picks one, so ids rise with the index
    // but have gaps. Index 5 gets one of 1015 to 1017. channelIndex depends on this stride and on
    // the draw being repeatable.
    return kFirstChannelId + qint64(index) * 3 + RandomStream(m_seed, {'J', 0, uint64_t(index)}).below(3);
}

qint64 Catalogue::movieId(int index) const
{
    // The same scheme with four ids per index; movieIndex has to divide by the same 4.
    return kFirstMovieId + qint64(index) * 4 + RandomStream(m_seed, {'J', 1, uint64_t(index)}).below(4);
}

qint64 Catalogue::seriesId(int index) const
{
    return kFirstSeriesId + qint64(index) * 3 + RandomStream(m_seed, {'J', 2, uint64_t(index)}).below(3);
}

qint64 Catalogue::episodeId(int seriesIndex, int season, int number)
{
    // Season and number count from 1. Series 2, season 3, episode 4 gives 1000000 + 128 + 32 + 3 =
    // 1000163.
    return kFirstEpisodeId + qint64(seriesIndex) * kEpisodeSlotsPerSeries + (season - 1) * kEpisodesPerSeasonSlot
           + (number - 1);
}

std::optional<int> Catalogue::channelIndex(qint64 streamId) const
{
    if (streamId < kFirstChannelId)
        return std::nullopt;
    // The division undoes the stride whichever of the three ids was picked: 1015, 1016 and 1017
    // all give index 5. Computing the id again then rejects the two that were not handed out. The
    // range check comes first, so the cast to int cannot cut off a large id.
    const qint64 index = (streamId - kFirstChannelId) / 3;
    if (index >= m_sizes.live || channelId(int(index)) != streamId)
        return std::nullopt;
    return int(index);
}

std::optional<int> Catalogue::movieIndex(qint64 streamId) const
{
    if (streamId < kFirstMovieId)
        return std::nullopt;
    const qint64 index = (streamId - kFirstMovieId) / 4;
    if (index >= m_sizes.movies || movieId(int(index)) != streamId)
        return std::nullopt;
    return int(index);
}

std::optional<int> Catalogue::seriesIndex(qint64 id) const
{
    if (id < kFirstSeriesId)
        return std::nullopt;
    const qint64 index = (id - kFirstSeriesId) / 3;
    if (index >= m_sizes.series || seriesId(int(index)) != id)
        return std::nullopt;
    return int(index);
}

std::optional<Episode> Catalogue::episodeById(qint64 id) const
{
    if (id < kFirstEpisodeId)
        return std::nullopt;
    // Undoes episodeId: 1000163 leaves offset 163, which is series 2 and slot 35, hence season 3,
    // episode 4.
    const qint64 offset = id - kFirstEpisodeId;
    const qint64 index = offset / kEpisodeSlotsPerSeries;
    if (index >= m_sizes.series)
        return std::nullopt;
    const int slot = int(offset % kEpisodeSlotsPerSeries);
    const int season = slot / kEpisodesPerSeasonSlot + 1;
    const int number = slot % kEpisodesPerSeasonSlot + 1;
    const Series owner = series(int(index));
    // Most slots are unused, so the series is generated to see whether the episode exists. The
    // season is tested first because it indexes episodesPerSeason.
    if (season > int(owner.episodesPerSeason.size()) || number > owner.episodesPerSeason[season - 1])
        return std::nullopt;
    return episode(owner, season, number);
}

LiveChannel Catalogue::channel(int index) const
{
    // All draws below come from this one stream in order, so adding, removing or moving one
    // changes the fields drawn after it. Traits taken from the index instead, such as idAsText,
    // are unaffected and occur at regular intervals.
    RandomStream random(m_seed, {'L', uint64_t(index)});
    LiveChannel c;
    c.index = index;
    c.streamId = channelId(index);
    c.idAsText = index % 10 == 3;
    c.categoryIndex = categoryOf(ItemKind::Live, index);
    // A few channels without a category, as real panels have, only in larger catalogues.
    if (index % 97 == 96)
        c.categoryIndex = -1;
    // Goes by the block the channel lies in, so a channel whose category was just cleared can
    // still get that block's region.
    c.region = itemRegion(ItemKind::Live, index, 0);
    c.twoAudio = m_liveTwoAudio;
    const Region &region = Vocabulary::regions()[c.region];
    // The test for a negative index must come first, as channels without a category would
    // otherwise index before the start of the list.
    const bool adult = c.categoryIndex >= 0 && categories(ItemKind::Live)[c.categoryIndex].adult;
    if (adult) {
        c.name = "XXX " + Vocabulary::words(random, region, 1, 2) + " " + std::to_string(index % 9 + 1);
    } else {
        const std::string code = region.code;
        const std::string prefixes[] = {code + ": ", code + " | ", "|" + code + "| ", code + " - ", ""};
        c.name = random.pick(prefixes) + Vocabulary::words(random, region, 1, 3);
        if (random.chance(0.3))
            c.name += " " + std::to_string(random.between(1, 12));
        c.name += Vocabulary::quality(random);
    }
    c.archive = index % 5 == 1;
    if (c.archive) {
        const int days[] = {1, 2, 3, 5, 7};
        c.archiveDays = random.pick(days);
        c.archiveDaysAsText = random.chance(0.2);
    }
    // An archive channel always has a guide, and for it the chance is not drawn at all.
    c.hasEpg = c.archive || random.chance(0.8);
    if (c.hasEpg)
        c.epgChannelId = lowerAscii(Vocabulary::token(random, random.between(4, 10))) + "." + lowerAscii(region.code);
    c.added = random.between(1500000000, 1735000000);
    c.customSidNull = random.chance(0.05);
    c.hasIcon = index % 8 != 7;
    return c;
}

Movie Catalogue::movie(int index) const
{
    RandomStream random(m_seed, {'M', uint64_t(index)});
    Movie m;
    m.index = index;
    m.streamId = movieId(index);
    m.idAsText = index % 10 == 4;
    m.categoryIndex = categoryOf(ItemKind::Movie, index);
    m.region = itemRegion(ItemKind::Movie, index, 0);
    const Region &region = Vocabulary::regions()[m.region];
    const bool adult = m.categoryIndex >= 0 && categories(ItemKind::Movie)[m.categoryIndex].adult;
    m.year = random.between(1960, 2025);
    if (adult) {
        m.name = "XXX " + Vocabulary::words(random, region, 1, 3) + " (18+)";
    } else {
        const std::string code = region.code;
        const std::string prefixes[] = {code + " - ", code + ": ", "4K-" + code + " - ", ""};
        m.name = random.pick(prefixes) + Vocabulary::words(random, region, 1, 4);
        if (random.chance(0.7))
            m.name += " (" + std::to_string(m.year) + ")";
        if (random.chance(0.2))
            m.name += Vocabulary::quality(random);
    }
    m.rating = oneDecimal(1.0 + random.unit() * 8.5);
    // Number is tested first and wins where both patterns meet: index 44 matches both and is a
    // Number.
    m.ratingForm = index % 6 == 2 ? RatingForm::Number : index % 13 == 5 ? RatingForm::Empty : RatingForm::Text;
    m.rating5 = oneDecimal(m.rating / 2);
    m.added = random.between(1500000000, 1735000000);
    // Two movies in five have several tracks, and the container follows from that: mkv for these,
    // mp4 for the rest.
    m.multiTrack = index % 5 == 1 || index % 5 == 3;
    m.extension = m.multiTrack ? "mkv" : "mp4";
    m.hasIcon = index % 25 != 24;
    m.tmdbId = random.between(1000, 999999);
    m.trailer = random.chance(0.5) ? Vocabulary::token(random, 11) : "";
    m.genre = Vocabulary::genres(random, 1, 3);
    m.cast = Vocabulary::people(random, 2, 6);
    m.director = Vocabulary::people(random, 1, 1);
    m.plot = Vocabulary::sentence(random, 20, 50);
    m.country = Vocabulary::country(random);
    const int ages[] = {0, 6, 12, 16};
    m.age = adult ? 18 : random.pick(ages);
    m.customSidNull = random.chance(0.4);
    m.seconds = m_movieSeconds;
    return m;
}

Series Catalogue::series(int index) const
{
    RandomStream random(m_seed, {'S', uint64_t(index)});
    Series s;
    s.index = index;
    s.seriesId = seriesId(index);
    s.idAsText = index % 10 == 5;
    s.categoryIndex = categoryOf(ItemKind::Series, index);
    s.region = itemRegion(ItemKind::Series, index, 0);
    const Region &region = Vocabulary::regions()[s.region];
    const bool adult = s.categoryIndex >= 0 && categories(ItemKind::Series)[s.categoryIndex].adult;
    // Drawn once and used for both the name and the release date, so the two agree.
    const int year = random.between(1970, 2025);
    s.name = (adult ? "Adult " : "") + Vocabulary::words(random, region, 1, 3);
    if (random.chance(0.4))
        s.name += " (" + std::to_string(year) + ")";
    s.hasCover = index % 20 != 19;
    s.plot = random.chance(0.9) ? Vocabulary::sentence(random, 20, 60) : "";
    s.cast = random.chance(0.85) ? Vocabulary::people(random, 2, 6) : "";
    s.director = random.chance(0.7) ? Vocabulary::people(random, 1, 2) : "";
    s.genre = random.chance(0.9) ? Vocabulary::genres(random, 1, 3) : "";
    // Days stop at 28 so that the date exists in every month.
    s.releaseDate = random.chance(0.9) ? dateText(year, random.between(1, 12), random.between(1, 28)) : "";
    s.lastModified = random.between(1500000000, 1735000000);
    s.rating = oneDecimal(1.0 + random.unit() * 8.5);
    s.ratingAsNumber = random.chance(0.2);
    s.rating5 = oneDecimal(s.rating / 2);
    // -1 is kept distinct from 0, so readers of backdrops must handle both.
    s.backdrops = random.chance(0.3) ? -1 : random.between(0, 3);
    s.trailer = random.chance(0.6) ? "" : Vocabulary::token(random, 11);
    s.runTimeForm = random.below(3);
    const int runTimes[] = {22, 30, 45, 60};
    s.runTime = random.pick(runTimes);
    s.multiTrack = index % 3 == 0;
    s.extension = s.multiTrack ? "mkv" : "mp4";
    s.seasonsListed = index % 4 != 3;
    const int seasons = random.between(2, 3);
    // These counts decide which episode ids are valid, as episodeById checks against them.
    for (int i = 0; i < seasons; ++i)
        s.episodesPerSeason.push_back(random.between(2, 5));
    s.tmdbId = random.between(1000, 999999);
    return s;
}

Episode Catalogue::episode(const Series &series, int season, int number) const
{
    // Keyed by series, season and number, so an episode comes out the same whether reached through
    // its series or by its id. Region, extension and tracks are taken over from the series passed
    // in, which must be the one series() gives for that index.
    RandomStream random(m_seed, {'E', uint64_t(series.index), uint64_t(season), uint64_t(number)});
    const Region &region = Vocabulary::regions()[series.region];
    Episode e;
    e.seriesIndex = series.index;
    e.season = season;
    e.number = number;
    e.id = episodeId(series.index, season, number);
    e.title = series.name + " - S" + twoDigits(season) + "E" + twoDigits(number) + " - "
              + Vocabulary::words(random, region, 1, 3);
    e.extension = series.extension;
    e.multiTrack = series.multiTrack;
    // Counts back from the series' last change, a week per season and a day per episode. Season 3,
    // episode 5 lies 49 + 5 = 54 days before it. With at most 5 episodes a season the order holds:
    // season 1, episode 5 is 68 days back and season 2, episode 1 is 65.
    e.added = series.lastModified - (10 - season) * 86400 * 7 - (10 - number) * 86400;
    e.plot = Vocabulary::sentence(random, 10, 30);
    e.releaseDate = dateText(random.between(2000, 2024), random.between(1, 12), random.between(1, 28));
    e.rating = oneDecimal(1.0 + random.unit() * 8.5);
    e.infoEmpty = e.id % 17 == 0;
    return e;
}

std::string Catalogue::episodePlaylistName(const Series &series, int season, int number)
{
    // Unlike the title in episode(), this has a space between season and episode and no episode
    // name: "Name S01 E02" against "Name - S01E02 - Words".
    return series.name + " S" + twoDigits(season) + " E" + twoDigits(number);
}

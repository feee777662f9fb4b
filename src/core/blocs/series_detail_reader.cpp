/*
 * Turns a provider's series detail into season and episode records. The season catalogue is read
 * first, then the episode lists, which may come as a map by season or as a list of lists. Each
 * episode list yields one season, taken from the catalogue or made up from its key, and its
 * episodes are appended in order with the user's marks filled in. A wrong shape throws
 * std::runtime_error and drops the whole result; EpisodsBloc turns that into FAILED.
 */
#include "blocs/series_detail_reader.h"

#include "records/json_fields_overlay.h"
#include "records/qjson_object_fields.h"

#include <QJsonArray>
#include <algorithm>
#include <stdexcept>

namespace {

// One season's raw episodes under the key that seasonFor later resolves, the common form of both
// layouts.
struct SeasonEpisodes {
    QString key;
    QJsonArray episodes;
};

// QJsonValue::toObject would quietly give an empty object for another type; this throws instead,
// with the given name in the message.
QJsonObject requireObject(const QJsonValue &value, const char *what)
{
    if (!value.isObject())
        throw std::runtime_error(std::string(what) + " is not an object");
    return value.toObject();
}

QList<SeasonModelPtr> readSeasonCatalogue(const QJsonObject &details)
{
    QList<SeasonModelPtr> catalogue;
    const QJsonValue seasons = details.value(QLatin1String("seasons"));
    // A missing or null catalogue is allowed, as seasonFor can make up seasons; any other value
    // that isn't a list is an error.
    if (seasons.isUndefined() || seasons.isNull())
        return catalogue;
    if (!seasons.isArray())
        throw std::runtime_error("seasons is not a list");
    for (const QJsonValue &season : seasons.toArray())
        catalogue.append(SeasonModel::fromJson(QJsonObjectFields(requireObject(season, "a season"))));
    return catalogue;
}

// Episode lists by season key. Qt's JSON object keeps its keys sorted as text,
// not as sent, so numeric keys are put back in number order ("2" before "10").
QList<SeasonEpisodes> readEpisodeLists(const QJsonObject &details)
{
    QList<SeasonEpisodes> lists;
    const QJsonValue episodes = details.value(QLatin1String("episodes"));
    if (episodes.isObject()) {
        const QJsonObject byKey = episodes.toObject();
        for (auto it = byKey.begin(); it != byKey.end(); ++it) {
            if (!it.value().isArray())
                throw std::runtime_error("an episode list is not a list");
            lists.append({it.key(), it.value().toArray()});
        }
        // Keys "1", "10", "2", "x" come out as "1", "2", "10", "x": numbers first by value, then
        // the rest. Two keys that aren't numbers count as equal, and the stable sort keeps them in
        // their text order.
        std::stable_sort(lists.begin(), lists.end(), [](const SeasonEpisodes &a, const SeasonEpisodes &b) {
            bool aNumber = false, bNumber = false;
            const qlonglong aValue = a.key.toLongLong(&aNumber), bValue = b.key.toLongLong(&bNumber);
            if (aNumber != bNumber)
                return aNumber;
            return aNumber && aValue < bValue;
        });
        return lists;
    }
    // A missing "episodes" also ends here, since an undefined value is neither an object nor an
    // array.
    if (!episodes.isArray())
        throw std::runtime_error("episodes is neither a map nor a list");
    for (const QJsonValue &inner : episodes.toArray()) {
        const QJsonArray list = inner.toArray();
        if (!inner.isArray() || list.isEmpty())
            throw std::runtime_error("an episode list is empty or not a list");
        // In this layout no key names the season, so the first episode's "season" stands for the
        // whole list. That is why an empty list is refused above. The lists keep the order they
        // were sent in, without sorting.
        const QString key = textOf(QJsonObjectFields(requireObject(list.first(), "an episode")).field("season"));
        // A later list of the same season replaces the earlier one in its place.
        auto same = std::find_if(lists.begin(), lists.end(), [&key](const SeasonEpisodes &s) { return s.key == key; });
        if (same != lists.end())
            same->episodes = list;
        else
            lists.append({key, list});
    }
    return lists;
}

// Finds the catalogue season whose number text equals the key exactly, or makes one up. A key that
// isn't a number therefore works only when the catalogue has it. With the word "Season", key "03"
// and no catalogue match, the new season has the title "Season 03", the number "3" and the series
// icon as its cover.
SeasonModelPtr seasonFor(const QString &key, const QList<SeasonModelPtr> &catalogue, const ContentModel &series,
                         const QString &seasonWord)
{
    for (const auto &season : catalogue) {
        if (season->seasonNumber == key)
            return season;
    }
    bool isNumber = false;
    const qlonglong number = key.toLongLong(&isNumber);
    if (!isNumber)
        throw std::runtime_error("a season key is not a number");
    auto season = std::make_shared<SeasonModel>();
    season->title = seasonWord + u' ' + key;
    season->seasonNumber = QString::number(number);
    season->cover = series.icon.toString();
    return season;
}

EpisodModelPtr readEpisode(const QJsonObject &episode, const ContentModel &series,
                           const QList<SeasonModelPtr> &catalogue, const PersonalMarks &marks)
{
    const QJsonObjectFields fields(episode);
    QString image;
    QString overview;
    const QJsonValue info = episode.value(QLatin1String("info"));
    if (info.isUndefined()) {
        // The season value is compared as sent: a number never equals a season number text.
        const QJsonValue season = episode.value(QLatin1String("season"));
        // Without an "info" the image is the cover of the matching catalogue season, or the series
        // icon when none matches. An "info" that is present but has no "movie_image" leaves the
        // image empty instead.
        image = series.icon.toString();
        for (const auto &known : catalogue) {
            if (season.isString() && known->seasonNumber == season.toString()) {
                image = known->cover;
                break;
            }
        }
    } else {
        // Panels send an empty list for an empty info; anything odd gives no image.
        const QJsonObject infoObject = info.toObject();
        image = infoObject.value(QLatin1String("movie_image")).toString();
        overview = infoObject.value(QLatin1String("overview")).toString();
    }

    QString title = fields.field("title").isAbsent() ? QString() : textOf(fields.field("title"));
    // A missing and an empty title are treated alike: series "Nova" with episode_num 3 gives
    // "Nova-3", and without a number "Nova-".
    if (title.isEmpty()) {
        const JsonField number = fields.field("episode_num");
        title = series.title + u'-' + (number.isAbsent() ? QString() : textOf(number));
    }

    const QString episodeId = textOf(fields.field("id"));
    // Likes and watches are looked up under this key, but progress under the one from
    // episodeContinueId, so the two must not be swapped.
    const QString markKey = PersonalLists::episodeKey(series.id, episodeId);
    JsonFieldsOverlay map(fields);
    // An episode without an entry in the marks gets false, false and 0.0.
    map.set("series_id", JsonField::fromString(series.id))
        .set("title", JsonField::fromString(title))
        .set("movie_image", JsonField::fromString(image))
        .set("overview", JsonField::fromString(overview))
        .set("liked", JsonField::fromBool(marks.favorites.contains(markKey)))
        .set("watched", JsonField::fromBool(marks.watched.contains(markKey)))
        .set("progress",
             JsonField::fromDouble(marks.progress.value(PersonalLists::episodeContinueId(series.id, episodeId), 0.0)));
    return EpisodModel::fromJson(map);
}

} // namespace

SeriesEpisodes readSeriesEpisodes(const ContentModel &series, const QJsonObject &details, const PersonalMarks &marks,
                                  const QString &seasonWord)
{
    const QList<SeasonModelPtr> catalogue = readSeasonCatalogue(details);
    SeriesEpisodes result;
    for (const SeasonEpisodes &list : readEpisodeLists(details)) {
        // Seasons follow the episode lists, so a catalogue season without an episode list doesn't
        // appear in the result.
        result.seasons.append(seasonFor(list.key, catalogue, series, seasonWord));
        for (const QJsonValue &episode : list.episodes)
            result.episods.append(readEpisode(requireObject(episode, "an episode"), series, catalogue, marks));
    }
    return result;
}

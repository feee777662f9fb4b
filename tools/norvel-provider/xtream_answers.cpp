/*
 * Builds the panel's answers as JSON text from the catalogue, the clock and the account. The list
 * answers walk the catalogue by index and write each entry through a helper such as writeMovie;
 * the detail and guide answers first turn a public id into an index and return a fixed empty
 * answer when there is none. Each call uses its own JsonWriter and changes no member. The helpers
 * write into the caller's writer, so they must leave it with each key followed by one value and
 * each object or array closed.
 */
#include "xtream_answers.h"

#include "xmltv_writer.h"

#include "json_writer.h"
#include "media_recipe.h"
#include "name_vocabulary.h"
#include "programme_guide.h"

#include <charconv>
#include <cstdio>

namespace {

std::string decimalText(double value)
{
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string durationText(int seconds)
{
    char buffer[16];
    // 5025 seconds gives 1 hour, 83 % 60 = 23 minutes and 45 seconds: "01:23:45".
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buffer;
}

std::string base64(const std::string &text)
{
    // fromRawData borrows the bytes of text without copying; toBase64 makes its own array, so
    // nothing points into text after the return.
    return QByteArray::fromRawData(text.data(), qsizetype(text.size())).toBase64().toStdString();
}

std::string lowerCode(const char *code)
{
    std::string out(code);
    for (char &c : out)
        c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

} // namespace

// The catalogue and the clock are kept as references, so both must outlive this object; the
// account is taken over by value.
XtreamAnswers::XtreamAnswers(const Catalogue &catalogue, const WallClock &clock, PanelAccount account, quint16 port,
                             bool rawUnicode)
    : m_catalogue(catalogue), m_clock(clock), m_account(std::move(account)), m_port(port), m_rawUnicode(rawUnicode),
      m_baseUrl("http://127.0.0.1:" + std::to_string(port))
{
}

std::string XtreamAnswers::imageUrl(const char *folder, const std::string &key) const
{
    // Folder and key go into the URL unescaped, so they must already fit a path. Folder "season"
    // with key "12-3" ends in /images/season/12-3.png.
    return m_baseUrl + "/images/" + folder + "/" + key + ".png";
}

QByteArray XtreamAnswers::login(qint64 now) const
{
    JsonWriter json(m_rawUnicode);
    const std::string port = std::to_string(m_port);
    json.beginObject().key("user_info").beginObject();
    json.field("username", m_account.user).field("password", m_account.password);
    json.field("message", "Welcome to the Norvel test panel").field("auth", 1).field("status", "Active");
    if (m_account.expDate == "null")
        json.nullField("exp_date");
    else
        json.field("exp_date", m_account.expDate);
    json.field("is_trial", "0").field("active_cons", "0").field("created_at", "1672531200");
    json.field("max_connections", "2");
    json.key("allowed_output_formats").beginArray().value("m3u8").value("ts").value("rtmp").endArray();
    json.endObject();
    json.key("server_info").beginObject();
    json.field("url", "127.0.0.1").field("port", port).field("https_port", port).field("server_protocol", "http");
    json.field("rtmp_port", port).field("timezone", m_clock.zoneId().toStdString());
    // Both fields state the same instant, timestamp_now as UTC epoch and time_now as the panel's
    // wall time. In a +01:00 zone, time_now read as UTC is 3600 seconds ahead, which lets a client
    // work out the offset.
    json.field("timestamp_now", now).field("time_now", m_clock.format(now)).field("process", true);
    json.endObject().endObject();
    return json.take();
}

QByteArray XtreamAnswers::loginRefused()
{
    // Here auth is 0 where login sends 1, and there is no server_info at all.
    return R"({"user_info":{"auth":0}})";
}

QByteArray XtreamAnswers::categories(ItemKind kind) const
{
    JsonWriter json(m_rawUnicode);
    json.beginArray();
    // The position in this list, not the category's id, is what items and writeCategoryId take as
    // a category index.
    for (const Category &category : m_catalogue.categories(kind)) {
        json.beginObject();
        json.field("category_id", std::to_string(category.id)).field("category_name", category.name);
        json.field("parent_id", 0).endObject();
    }
    json.endArray();
    return json.take();
}

void XtreamAnswers::writeCategoryId(JsonWriter &json, ItemKind kind, int categoryIndex) const
{
    // A negative index means no category: the single field becomes null and the list stays empty,
    // so the two agree. Otherwise the same id is sent as text in category_id and as a number in
    // category_ids.
    if (categoryIndex < 0) {
        json.nullField("category_id");
        json.key("category_ids").beginArray().endArray();
        return;
    }
    const int id = m_catalogue.categories(kind)[categoryIndex].id;
    json.field("category_id", std::to_string(id));
    json.key("category_ids").beginArray().value(id).endArray();
}

void XtreamAnswers::writeBackdrops(JsonWriter &json, const std::string &prefix, int count) const
{
    json.key("backdrop_path");
    // A negative count sends null and zero sends an empty array. A count of 2 with prefix
    // "series-7" gives the keys series-7-1 and series-7-2.
    if (count < 0) {
        json.null();
        return;
    }
    json.beginArray();
    for (int i = 1; i <= count; ++i)
        json.value(imageUrl("backdrop", prefix + "-" + std::to_string(i)));
    json.endArray();
}

void XtreamAnswers::writeChannel(JsonWriter &json, const LiveChannel &c) const
{
    json.beginObject();
    // num is the place in the whole catalogue, counted from 1, so it keeps its value when items
    // filters by category.
    json.field("num", c.index + 1).field("name", c.name).field("stream_type", "live");
    json.key("stream_id").number(c.streamId, c.idAsText);
    // A missing icon is an empty text, while a missing guide id below is null; clients have to
    // cope with both forms.
    json.field("stream_icon", c.hasIcon ? imageUrl("live", std::to_string(c.streamId)) : std::string());
    if (c.hasEpg)
        json.field("epg_channel_id", c.epgChannelId);
    else
        json.nullField("epg_channel_id");
    json.field("added", std::to_string(c.added));
    writeCategoryId(json, ItemKind::Live, c.categoryIndex);
    if (c.customSidNull)
        json.nullField("custom_sid");
    else
        json.field("custom_sid", "");
    json.field("tv_archive", c.archive ? 1 : 0).field("direct_source", "");
    json.key("tv_archive_duration").number(c.archiveDays, c.archiveDaysAsText);
    json.endObject();
}

void XtreamAnswers::writeMovie(JsonWriter &json, const Movie &m) const
{
    json.beginObject();
    json.field("num", m.index + 1).field("name", m.name).field("stream_type", "movie");
    json.key("stream_id").number(m.streamId, m.idAsText);
    json.field("stream_icon", m.hasIcon ? imageUrl("movie", std::to_string(m.streamId)) : std::string());
    json.key("rating");
    // The key is already written, so each form must add exactly one value. A new RatingForm needs
    // its own case here, or the key would be left without one.
    switch (m.ratingForm) {
    case RatingForm::Text:
        json.value(decimalText(m.rating));
        break;
    case RatingForm::Number:
        json.value(m.rating);
        break;
    case RatingForm::Empty:
        json.value("");
        break;
    }
    json.field("rating_5based", m.rating5).field("tmdb", std::to_string(m.tmdbId)).field("trailer", m.trailer);
    json.field("added", std::to_string(m.added));
    writeCategoryId(json, ItemKind::Movie, m.categoryIndex);
    json.field("container_extension", m.extension);
    if (m.customSidNull)
        json.nullField("custom_sid");
    else
        json.field("custom_sid", "");
    json.field("direct_source", "");
    json.endObject();
}

void XtreamAnswers::writeSeries(JsonWriter &json, const Series &s) const
{
    json.beginObject();
    json.field("num", s.index + 1).field("name", s.name);
    json.key("series_id").number(s.seriesId, s.idAsText);
    json.field("cover", s.hasCover ? imageUrl("series", std::to_string(s.seriesId)) : std::string());
    json.field("plot", s.plot).field("cast", s.cast).field("director", s.director).field("genre", s.genre);
    json.field("releaseDate", s.releaseDate).field("last_modified", std::to_string(s.lastModified));
    json.key("rating");
    // The same rating goes out as a JSON number or as text, depending on the series.
    if (s.ratingAsNumber)
        json.value(s.rating);
    else
        json.value(decimalText(s.rating));
    json.field("rating_5based", s.rating5);
    writeBackdrops(json, "series-" + std::to_string(s.seriesId), s.backdrops);
    json.field("youtube_trailer", s.trailer).field("tmdb", std::to_string(s.tmdbId));
    json.key("episode_run_time");
    // Form 0 sends the run time as text, form 1 an empty text, and any other value a number.
    switch (s.runTimeForm) {
    case 0:
        json.value(std::to_string(s.runTime));
        break;
    case 1:
        json.value("");
        break;
    default:
        json.value(s.runTime);
        break;
    }
    writeCategoryId(json, ItemKind::Series, s.categoryIndex);
    json.nullField("stream_type");
    json.endObject();
}

QByteArray XtreamAnswers::items(ItemKind kind, std::optional<int> categoryIndex) const
{
    const int count = m_catalogue.count(kind);
    JsonWriter json(m_rawUnicode);
    // A rough size per entry, to cut down on regrowing the buffer: 1000 movies ask for 380000
    // bytes. It counts the whole kind even when one category is wanted.
    json.reserve(std::size_t(count) * (kind == ItemKind::Series ? 900 : 380));
    json.beginArray();
    for (int i = 0; i < count; ++i) {
        // The category is asked by index first, so entries outside it are skipped without being
        // built.
        if (categoryIndex && m_catalogue.categoryOf(kind, i) != *categoryIndex)
            continue;
        switch (kind) {
        case ItemKind::Live: {
            const LiveChannel channel = m_catalogue.channel(i);
            // The built channel must match as well, so a category's answer holds only channels
            // whose own categoryIndex is the one asked for.
            if (!categoryIndex || channel.categoryIndex == *categoryIndex)
                writeChannel(json, channel);
            break;
        }
        case ItemKind::Movie:
            writeMovie(json, m_catalogue.movie(i));
            break;
        case ItemKind::Series:
            writeSeries(json, m_catalogue.series(i));
            break;
        }
    }
    json.endArray();
    return json.take();
}

QByteArray XtreamAnswers::movieInfo(qint64 streamId) const
{
    const auto index = m_catalogue.movieIndex(streamId);
    // For an unknown id both members are empty arrays, where a known movie has objects.
    if (!index)
        return R"({"info":[],"movie_data":[]})";
    const Movie m = m_catalogue.movie(*index);
    const std::string id = std::to_string(m.streamId);
    JsonWriter json(m_rawUnicode);
    json.beginObject().key("info").beginObject();
    json.field("kinopoisk_url", "").field("tmdb_id", m.tmdbId).field("name", m.name).field("o_name", m.name);
    json.field("cover_big", imageUrl("movie", id)).field("movie_image", imageUrl("movie", id));
    json.field("releasedate", std::to_string(m.year) + "-01-01").field("episode_run_time", "");
    json.field("youtube_trailer", m.trailer).field("director", m.director).field("actors", m.cast);
    json.field("cast", m.cast).field("description", m.plot).field("plot", m.plot);
    // Age 0 means no limit is stated and gives an empty text; 16 gives "16+".
    json.field("age", m.age ? std::to_string(m.age) + "+" : std::string()).field("mpaa_rating", "");
    json.field("rating_count_kinopoisk", 0).field("country", m.country).field("genre", m.genre);
    // The detail answer has one backdrop for each movie, with the key movie-<id>-1.
    writeBackdrops(json, "movie-" + id, 1);
    json.field("duration_secs", m.seconds).field("duration", durationText(m.seconds));
    json.key("video").beginObject().field("codec_name", "h264").field("width", 320).field("height", 180).endObject();
    json.key("audio").beginObject().field("codec_name", "aac").field("channels", 1).endObject();
    // The rating is text here whatever ratingForm says; that choice affects only the list entry.
    json.field("bitrate", 364).field("rating", decimalText(m.rating));
    json.endObject();
    json.key("movie_data").beginObject();
    json.key("stream_id").number(m.streamId, m.idAsText);
    json.field("name", m.name).field("added", std::to_string(m.added));
    writeCategoryId(json, ItemKind::Movie, m.categoryIndex);
    json.field("container_extension", m.extension).field("custom_sid", "").field("direct_source", "");
    json.endObject().endObject();
    return json.take();
}

void XtreamAnswers::writeEpisode(JsonWriter &json, const Series &series, const Episode &e) const
{
    json.beginObject();
    json.field("id", std::to_string(e.id)).field("episode_num", e.number).field("title", e.title);
    json.field("container_extension", e.extension);
    json.key("info");
    // An episode without details gets an empty array instead of an object, so info changes its
    // JSON type between episodes.
    if (e.infoEmpty) {
        json.beginArray().endArray();
    } else {
        json.beginObject();
        // Series value 500, season 2, episode 3 gives 50000 + 20 + 3 = 50023.
        json.field("tmdb_id", series.tmdbId * 100 + e.season * 10 + e.number);
        json.field("releasedate", e.releaseDate).field("plot", e.plot).field("overview", e.plot);
        json.field("duration_secs", MediaLength::kEpisodeSeconds)
            .field("duration", durationText(MediaLength::kEpisodeSeconds));
        json.field("movie_image", imageUrl("episode", std::to_string(e.id)));
        json.field("bitrate", 364).field("rating", e.rating).field("season", std::to_string(e.season));
        json.endObject();
    }
    // The season stands here as a number even when info is empty; inside info it is text.
    json.field("custom_sid", "").field("added", std::to_string(e.added)).field("season", e.season);
    json.field("direct_source", "");
    json.endObject();
}

QByteArray XtreamAnswers::seriesInfo(qint64 seriesId) const
{
    const auto index = m_catalogue.seriesIndex(seriesId);
    // An unknown series still gets all three members, with info full of nulls and episodes as an
    // array rather than the object used below.
    if (!index) {
        return R"({"seasons":[],"info":{"name":null,"cover":null,"plot":null,"cast":null,"director":null,)"
               R"("genre":null,"releaseDate":null,"last_modified":null,"rating":null,"rating_5based":null,)"
               R"("backdrop_path":null,"youtube_trailer":null,"episode_run_time":null,"category_id":null},)"
               R"("episodes":[]})";
    }
    const Series s = m_catalogue.series(*index);
    const std::string id = std::to_string(s.seriesId);
    const std::string cover = s.hasCover ? imageUrl("series", id) : std::string();
    JsonWriter json(m_rawUnicode);
    json.beginObject().key("seasons").beginArray();
    // When seasons are not listed, this array stays empty but the episodes below are still sent in
    // full, so the episode keys are the complete source of season numbers.
    if (s.seasonsListed) {
        for (int season = 1; season <= int(s.episodesPerSeason.size()); ++season) {
            const std::string seasonCover = imageUrl("season", id + "-" + std::to_string(season));
            // Seasons and episodes count from 1 while episodesPerSeason counts from 0, hence
            // season - 1 below. The release date of the first episode serves as the season's air
            // date.
            const Episode first = m_catalogue.episode(s, season, 1);
            json.beginObject();
            json.field("air_date", first.releaseDate).field("episode_count", s.episodesPerSeason[season - 1]);
            // Series 7, season 3 gets the id 703.
            json.field("id", s.seriesId * 100 + season).field("name", "Season " + std::to_string(season));
            json.field("overview", "").field("season_number", season).field("vote_average", 0);
            json.field("cover", seasonCover).field("cover_big", seasonCover);
            json.endObject();
        }
    }
    json.endArray();
    json.key("info").beginObject();
    json.field("name", s.name).field("cover", cover).field("plot", s.plot).field("cast", s.cast);
    json.field("director", s.director).field("genre", s.genre).field("releaseDate", s.releaseDate);
    json.field("last_modified", std::to_string(s.lastModified)).field("rating", decimalText(s.rating));
    json.field("rating_5based", s.rating5);
    writeBackdrops(json, "series-" + id, s.backdrops);
    // The run time is text here for each series, without the varying forms writeSeries uses.
    json.field("youtube_trailer", s.trailer).field("episode_run_time", std::to_string(s.runTime));
    writeCategoryId(json, ItemKind::Series, s.categoryIndex);
    json.endObject();
    json.key("episodes").beginObject();
    // Episodes are grouped under the season number as a text key: counts of 3 and 2 give "1" with
    // episodes 1 to 3 and "2" with episodes 1 and 2. A count of 0 leaves an empty array.
    for (int season = 1; season <= int(s.episodesPerSeason.size()); ++season) {
        json.key(std::to_string(season)).beginArray();
        for (int number = 1; number <= s.episodesPerSeason[season - 1]; ++number)
            writeEpisode(json, s, m_catalogue.episode(s, season, number));
        json.endArray();
    }
    json.endObject().endObject();
    return json.take();
}

QByteArray XtreamAnswers::guide(qint64 streamId, qint64 now) const
{
    const auto index = m_catalogue.channelIndex(streamId);
    if (!index)
        return R"({"epg_listings":[]})";
    const LiveChannel channel = m_catalogue.channel(*index);
    // region is an index into the vocabulary's region table, and the code found there is sent in
    // lower case as the language.
    const std::string lang = lowerCode(Vocabulary::regions()[channel.region].code);
    JsonWriter json(m_rawUnicode);
    json.beginObject().key("epg_listings").beginArray();
    for (const Programme &p : programmesAround(m_catalogue, channel, now)) {
        json.beginObject();
        // epg_id is the channel's place counted from 1, the same number writeChannel sends as num,
        // and not its stream id.
        json.field("id", std::to_string(p.id)).field("epg_id", std::to_string(channel.index + 1));
        json.field("title", base64(p.title)).field("lang", lang);
        // start and end are wall time in the panel's zone; the timestamp fields below give the
        // same instants as UTC epoch seconds. Titles and descriptions are sent as base64, the
        // other texts plain.
        json.field("start", m_clock.format(p.start)).field("end", m_clock.format(p.stop));
        json.field("description", base64(p.description)).field("channel_id", channel.epgChannelId);
        json.field("start_timestamp", std::to_string(p.start)).field("stop_timestamp", std::to_string(p.stop));
        json.field("now_playing", p.nowPlaying ? 1 : 0).field("has_archive", p.hasArchive ? 1 : 0);
        json.endObject();
    }
    json.endArray().endObject();
    return json.take();
}

QByteArray XtreamAnswers::shortGuide(qint64 streamId, qint64 now, int limit) const
{
    const auto index = m_catalogue.channelIndex(streamId);
    if (!index)
        return R"({"epg_listings":[]})";
    const LiveChannel channel = m_catalogue.channel(*index);
    const std::string lang = lowerCode(Vocabulary::regions()[channel.region].code);
    JsonWriter json(m_rawUnicode);
    json.beginObject().key("epg_listings").beginArray();
    int written = 0;
    for (const Programme &p : programmesAround(m_catalogue, channel, now)) {
        // A programme that stops exactly at now counts as over. At 20:15 with limit 2, hourly
        // programmes from 19:00 give those of 20:00 and 21:00. Entries keep the order
        // programmesAround returns, and a limit of 0 or less gives an empty list.
        if (p.stop <= now || written >= limit)
            continue;
        ++written;
        json.beginObject();
        json.field("id", std::to_string(p.id)).field("epg_id", std::to_string(channel.index + 1));
        json.field("title", base64(p.title)).field("lang", lang);
        json.field("start", m_clock.format(p.start)).field("end", m_clock.format(p.stop));
        json.field("description", base64(p.description)).field("channel_id", channel.epgChannelId);
        json.field("start_timestamp", std::to_string(p.start)).field("stop_timestamp", std::to_string(p.stop));
        json.endObject();
    }
    json.endArray().endObject();
    return json.take();
}

QByteArray XtreamAnswers::xmltv(qint64 now) const
{
    // The offset is taken once, at now, and used for the whole document, so programmes beyond a
    // clock change still carry the present offset.
    return writeXmltv(m_catalogue, now, m_clock.offsetAt(now));
}

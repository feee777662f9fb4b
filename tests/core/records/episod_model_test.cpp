/*
 * Feeds small JSON objects to EpisodModel::fromJson through runRecordCases, which reads every one
 * with both Qt JSON and simdjson. A case either checks the built record or gives the key that the
 * thrown RecordTypeError must name.
 */
#include "core/records/record_test_support.h"

#include "records/episod_model.h"

namespace {

using S = QString;

TEST(EpisodModelTest, FromJson)
{
    // A null season takes the default "1", as a missing one does, but an empty string counts as a
    // value and stays. Wrong types are not converted: the text "0.1" for progress fails instead of
    // becoming 0.1.
    runRecordCases<EpisodModel>({
        {"defaults", R"({"id":"5","series_id":9})",
         [](const EpisodModel &e) {
             // Ids end up as text whatever their JSON type: the string "5" stays as it is and the
             // number 9 becomes "9".
             EXPECT_EQ(e.id, S("5"));
             EXPECT_EQ(e.seriesId, S("9"));
             EXPECT_EQ(e.title, S("Unknown"));
             EXPECT_EQ(e.icon.toString(), S(""));
             EXPECT_EQ(e.season, S("1"));
             EXPECT_EQ(e.extension, S("mp4"));
             EXPECT_EQ(e.m3uUrl.toString(), S(""));
             EXPECT_FALSE(e.liked);
             EXPECT_FALSE(e.watched);
             EXPECT_EQ(e.progress, 0.0);
         }},
        {"full episode",
         R"({"id":77,"series_id":"Show","title":"Show S02 E03","movie_image":"http://i/e.jpg","season":2,
             "container_extension":"mkv","m3u_url":"http://s/77","liked":false,"watched":true,"progress":0.75,
             "overview":"Plot"})",
         [](const EpisodModel &e) {
             EXPECT_EQ(e.id, S("77"));
             EXPECT_EQ(e.title, S("Show S02 E03"));
             EXPECT_EQ(e.icon.toString(), S("http://i/e.jpg"));
             EXPECT_EQ(e.season, S("2"));
             EXPECT_EQ(e.extension, S("mkv"));
             EXPECT_EQ(e.m3uUrl.toString(), S("http://s/77"));
             EXPECT_TRUE(e.watched);
             EXPECT_DOUBLE_EQ(e.progress, 0.75);
         }},
        {"absent ids", "{}",
         [](const EpisodModel &e) {
             // A missing id is neither an error nor empty: the record holds the word "null", the
             // same text textOf gives for an absent field.
             EXPECT_EQ(e.id, S("null"));
             EXPECT_EQ(e.seriesId, S("null"));
         }},
        {"null season", R"({"season":null})", [](const EpisodModel &e) { EXPECT_EQ(e.season, S("1")); }},
        {"empty season stays", R"({"season":""})", [](const EpisodModel &e) { EXPECT_EQ(e.season, S("")); }},
        {"numeric overview", R"({"overview":3})", {}, "overview"},
        {"numeric movie_image", R"({"movie_image":3})", {}, "movie_image"},
        {"numeric liked", R"({"liked":1})", {}, "liked"},
        {"text progress", R"({"progress":"0.1"})", {}, "progress"},
    });
}

} // namespace

/*
 * Runs SeasonModel::fromJson on small JSON objects through both readers and checks either the
 * record or the key named by the error.
 */
#include "core/records/record_test_support.h"

#include "records/season_model.h"

namespace {

using S = QString;

TEST(SeasonModelTest, FromJson)
{
    // A null counts as missing and takes the default, but a wrong type fails. That holds for
    // releaseDate and cover_big too, although no case reads their values back.
    runRecordCases<SeasonModel>({
        {"defaults", "{}",
         [](const SeasonModel &s) {
             EXPECT_EQ(s.title, S("Unknown"));
             EXPECT_EQ(s.cover, S(""));
             // The season number has no default of its own: when missing it is the word "null",
             // while 2 becomes "2".
             EXPECT_EQ(s.seasonNumber, S("null"));
         }},
        {"full season",
         R"({"name":"Season 2","cover":"http://i/s2.jpg","season_number":2,"releaseDate":"2020-01-01","cover_big":"http://i/b.jpg"})",
         [](const SeasonModel &s) {
             EXPECT_EQ(s.title, S("Season 2"));
             EXPECT_EQ(s.cover, S("http://i/s2.jpg"));
             EXPECT_EQ(s.seasonNumber, S("2"));
         }},
        {"empty name", R"({"name":""})", [](const SeasonModel &s) { EXPECT_EQ(s.title, S("Unknown")); }},
        {"nulls take defaults", R"({"cover":null,"releaseDate":null,"cover_big":null})",
         [](const SeasonModel &s) { EXPECT_EQ(s.cover, S("")); }},
        {"numeric cover", R"({"cover":1})", {}, "cover"},
        {"numeric releaseDate", R"({"releaseDate":2020})", {}, "releaseDate"},
        {"list cover_big", R"({"cover_big":[]})", {}, "cover_big"},
    });
}

} // namespace

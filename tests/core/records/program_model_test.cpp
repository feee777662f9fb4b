/*
 * Runs ProgramModel::fromJson on small guide entries through both JSON readers, using
 * runRecordCases. Each case checks the built record or the key named by the error.
 */
#include "core/records/record_test_support.h"

#include "records/program_model.h"

namespace {

using S = QString;

TEST(ProgramModelTest, FromJson)
{
    runRecordCases<ProgramModel>({
        {"defaults", "{}",
         [](const ProgramModel &p) {
             // Missing ids and timestamps become the word "null", so code that turns them into
             // numbers must expect text that is not a number.
             EXPECT_EQ(p.id, S("null"));
             EXPECT_EQ(p.title, S("Unknown"));
             EXPECT_EQ(p.startTimestamp, S("null"));
             EXPECT_EQ(p.stopTimestamp, S("null"));
             EXPECT_EQ(p.description, S(""));
             EXPECT_FALSE(p.hasArchive);
         }},
        {"full entry (Base64 kept)",
         R"({"id":"3","title":"TmV3cw==","start_timestamp":"1700000000","stop_timestamp":1700003600,
             "description":"w4RyZ2Vy","has_archive":1,"channel_id":{"x":1}})",
         [](const ProgramModel &p) {
             EXPECT_EQ(p.id, S("3"));
             // Title and description are stored as received; decoding the Base64 is left to the
             // code that uses them.
             EXPECT_EQ(p.title, S("TmV3cw=="));
             EXPECT_EQ(p.startTimestamp, S("1700000000"));
             // Timestamps are kept as text, so the number 1700003600 and a quoted one end up in
             // the same form.
             EXPECT_EQ(p.stopTimestamp, S("1700003600"));
             EXPECT_EQ(p.description, S("w4RyZ2Vy"));
             // The number 1 and the text "1" both mean an archive; JSON true does not. The object
             // under channel_id does not make the entry fail.
             EXPECT_TRUE(p.hasArchive);
         }},
        {"has_archive text 1", R"({"has_archive":"1"})", [](const ProgramModel &p) { EXPECT_TRUE(p.hasArchive); }},
        {"has_archive 0", R"({"has_archive":0})", [](const ProgramModel &p) { EXPECT_FALSE(p.hasArchive); }},
        {"has_archive true", R"({"has_archive":true})", [](const ProgramModel &p) { EXPECT_FALSE(p.hasArchive); }},
        {"empty title", R"({"title":""})", [](const ProgramModel &p) { EXPECT_EQ(p.title, S("Unknown")); }},
        {"numeric description", R"({"description":5})", {}, "description"},
    });
}

} // namespace

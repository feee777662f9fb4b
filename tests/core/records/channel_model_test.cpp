/*
 * Checks how a channel record is read from JSON, as one table passed to runRecordCases. Cases with
 * a function check the fields of the record made; those with {} in its place name the field that
 * holds a value of the wrong type. The id and the category take numbers as text, but the other
 * text fields do not.
 */
#include "core/records/record_test_support.h"

#include "records/channel_model.h"

namespace {

using S = QString;

// The cases on "=" fix the order of two steps. An empty name becomes "Unknown", but "===" ends up
// empty, so the fallback is decided before the signs are removed.
TEST(ChannelModelTest, FromJson)
{
    runRecordCases<ChannelModel>({
        {"defaults", R"({"stream_id":7})",
         [](const ChannelModel &c) {
             EXPECT_EQ(c.id, S("7"));
             EXPECT_EQ(c.title, S("Unknown"));
             EXPECT_EQ(c.icon, S(""));
             EXPECT_EQ(c.extension, S("ts"));
             EXPECT_FALSE(c.tvArchive);
             EXPECT_EQ(c.categoryId, S(""));
             EXPECT_EQ(c.m3uUrl, S(""));
             EXPECT_TRUE(c.programs.isEmpty());
             EXPECT_EQ(c.currentProgram, nullptr);
             EXPECT_FALSE(c.liked);
             EXPECT_FALSE(c.watched);
         }},
        {"full entry",
         R"({"stream_id":"9","name":"Sport 1","stream_icon":"http://i/1.png","container_extension":"m3u8",
             "tv_archive":1,"category_id":3,"m3u_url":"http://s/9","liked":true,"watched":true,"stream_type":"live"})",
         [](const ChannelModel &c) {
             EXPECT_EQ(c.id, S("9"));
             EXPECT_EQ(c.title, S("Sport 1"));
             EXPECT_EQ(c.icon, S("http://i/1.png"));
             EXPECT_EQ(c.extension, S("m3u8"));
             // The number 1 sets this flag. The cases below show that the text "1", the number 0
             // and the boolean true all leave it off without an error.
             EXPECT_TRUE(c.tvArchive);
             EXPECT_EQ(c.categoryId, S("3"));
             EXPECT_EQ(c.m3uUrl, S("http://s/9"));
             EXPECT_TRUE(c.liked);
             EXPECT_TRUE(c.watched);
         }},
        {"= removed from name", R"({"name":"News=HD"})",
         [](const ChannelModel &c) { EXPECT_EQ(c.title, S("NewsHD")); }},
        {"name of only =", R"({"name":"==="})", [](const ChannelModel &c) { EXPECT_EQ(c.title, S("")); }},
        {"empty name", R"({"name":""})", [](const ChannelModel &c) { EXPECT_EQ(c.title, S("Unknown")); }},
        {"absent id", R"({})", [](const ChannelModel &c) { EXPECT_EQ(c.id, S("null")); }},
        {"tv_archive text 1", R"({"tv_archive":"1"})", [](const ChannelModel &c) { EXPECT_FALSE(c.tvArchive); }},
        {"tv_archive 0", R"({"tv_archive":0})", [](const ChannelModel &c) { EXPECT_FALSE(c.tvArchive); }},
        {"tv_archive true", R"({"tv_archive":true})", [](const ChannelModel &c) { EXPECT_FALSE(c.tvArchive); }},
        {"nulls take defaults", R"({"stream_icon":null,"container_extension":null,"category_id":null,"liked":null})",
         [](const ChannelModel &c) {
             // A null counts as an absent key, so these are the values of the "defaults" case,
             // with "ts" as the extension.
             EXPECT_EQ(c.icon, S(""));
             EXPECT_EQ(c.extension, S("ts"));
             EXPECT_EQ(c.categoryId, S(""));
             EXPECT_FALSE(c.liked);
         }},
        {"numeric icon", R"({"stream_icon":5})", {}, "stream_icon"},
        {"numeric extension", R"({"container_extension":1})", {}, "container_extension"},
        {"object m3u_url", R"({"m3u_url":{}})", {}, "m3u_url"},
        {"text liked", R"({"liked":"true"})", {}, "liked"},
        {"numeric watched", R"({"watched":1})", {}, "watched"},
        {"numeric stream_type", R"({"stream_type":2})", {}, "stream_type"},
    });
}

} // namespace

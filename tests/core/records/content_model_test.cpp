/*
 * Checks how a content record is read from JSON and how it is shared afterwards. A table of cases
 * goes through runRecordCases, with a check for input that can be read and a field name for a
 * value of the wrong type. Separate tests cover a whole-number progress, whose outcome depends on
 * the field reader in use, and changes made through one of several pointers to a record.
 */
#include "core/records/record_test_support.h"

#include "records/content_model.h"
#include "records/json_fields_overlay.h"

namespace {

using S = QString;

TEST(ContentModelTest, FromJson)
{
    runRecordCases<ContentModel>({
        {"defaults", R"({"id":101})",
         [](const ContentModel &c) {
             EXPECT_EQ(c.id, S("101"));
             EXPECT_EQ(c.categoryId, S(""));
             EXPECT_EQ(c.title, S("Unknown"));
             EXPECT_EQ(c.icon, S(""));
             // The rating is text, even in its default. The text "7.5" is taken in the full movie,
             // while the number 7.5 is listed as a wrong type.
             EXPECT_EQ(c.rating, S("0.0"));
             EXPECT_EQ(c.extension, S(""));
             // Empty, null and unreadable dates also end up as 0, so 0 does not tell a missing
             // date from a bad one.
             EXPECT_EQ(c.added, 0);
             EXPECT_EQ(c.m3uUrl, S(""));
             EXPECT_EQ(c.trailer, S(""));
             EXPECT_FALSE(c.liked);
             EXPECT_FALSE(c.watched);
             EXPECT_EQ(c.progress, 0.0);
             EXPECT_FALSE(c.seasons);
             EXPECT_FALSE(c.episods);
         }},
        {"full movie",
         R"({"id":"55","category_id":"8","title":"Film","icon":"http://i/p.jpg","rating":"7.5","extension":"mkv",
             "added":1700000000,"m3u_url":"http://s/55","trailer":"abc","liked":true,"watched":false,
             "progress":0.42,"rating5":"3.75","tmdb":{"id":1}})",
         [](const ContentModel &c) {
             EXPECT_EQ(c.categoryId, S("8"));
             EXPECT_EQ(c.title, S("Film"));
             EXPECT_EQ(c.icon, S("http://i/p.jpg"));
             EXPECT_EQ(c.rating, S("7.5"));
             EXPECT_EQ(c.extension, S("mkv"));
             EXPECT_EQ(c.added, 1700000000);
             EXPECT_EQ(c.m3uUrl, S("http://s/55"));
             EXPECT_EQ(c.trailer, S("abc"));
             EXPECT_TRUE(c.liked);
             EXPECT_DOUBLE_EQ(c.progress, 0.42);
         }},
        {"empty added", R"({"added":""})", [](const ContentModel &c) { EXPECT_EQ(c.added, 0); }},
        {"null added", R"({"added":null})", [](const ContentModel &c) { EXPECT_EQ(c.added, 0); }},
        {"unreadable added", R"({"added":"yesterday"})", [](const ContentModel &c) { EXPECT_EQ(c.added, 0); }},
        {"numeric added", R"({"added":1600000000})", [](const ContentModel &c) { EXPECT_EQ(c.added, 1600000000); }},
        {"address beyond Latin-1, kept as UTF-8", R"({"icon":"http://i/\u00e9t\u00e9 \u4f53.jpg"})",
         [](const ContentModel &c) {
             // The JSON parser decodes the escapes in the input, and the compiler those in the
             // expected text. In the stored bytes each accented letter takes two (c3 a9) and the
             // last character three (e4 bd 93).
             EXPECT_EQ(c.icon.toString(), QString::fromUtf8("http://i/\u00e9t\u00e9 \u4f53.jpg"));
             EXPECT_EQ(c.icon.utf8(), QByteArray("http://i/\xc3\xa9t\xc3\xa9 \xe4\xbd\x93.jpg"));
         }},
        {"empty title", R"({"title":""})", [](const ContentModel &c) { EXPECT_EQ(c.title, S("Unknown")); }},
        {"numeric category", R"({"category_id":12})", [](const ContentModel &c) { EXPECT_EQ(c.categoryId, S("12")); }},
        {"numeric rating", R"({"rating":7.5})", {}, "rating"},
        {"numeric rating5", R"({"rating5":4})", {}, "rating5"},
        {"numeric icon", R"({"icon":0})", {}, "icon"},
        {"numeric trailer", R"({"trailer":12})", {}, "trailer"},
        {"text progress", R"({"progress":"0.5"})", {}, "progress"},
        {"bool progress", R"({"progress":false})", {}, "progress"},
        {"text watched", R"({"watched":"1"})", {}, "watched"},
    });
}

TEST(ContentModelTest, IntegerProgressFailsWhereTheReaderKeepsIntegers)
{
    const char *json = R"({"id":1,"progress":1})";
    // The parser owns the parsed document and the object only refers to it, so the parser must
    // outlive the object and the readers built on it.
    simdjson::dom::parser parser;
    simdjson::dom::object object;
    ASSERT_EQ(parser.parse(json, strlen(json)).get_object().get(object), simdjson::SUCCESS);
    const SimdjsonFields simd(object);
    EXPECT_THROW(ContentModel::fromJson(simd), RecordTypeError);

    // A field set on the overlay replaces the one read beneath it, and setting it again replaces
    // the earlier value. The integer 0 is refused like the integer 1, so the kind of number
    // decides and not its value.
    JsonFieldsOverlay flagged(simd);
    flagged.set("progress", JsonField::fromInteger(0));
    EXPECT_THROW(ContentModel::fromJson(flagged), RecordTypeError);
    flagged.set("progress", JsonField::fromDouble(1.0));
    EXPECT_EQ(ContentModel::fromJson(flagged)->progress, 1.0);

    // Qt JSON cannot tell 1 from 1.0 (a progress of 0.0 inserted in code reads
    // back as 0), so a whole number from it is taken as the double it may have been.
    EXPECT_EQ(ContentModel::fromJson(QJsonObjectFields(QJsonObject{{QStringLiteral("progress"), 0.0}}))->progress, 0.0);
    EXPECT_EQ(ContentModel::fromJson(QJsonObjectFields(QJsonDocument::fromJson(json).object()))->progress, 1.0);
}

TEST(ContentModelTest, RecordsAreSharedAndChangedInPlace)
{
    // An overlay with nothing beneath it and nothing set acts as an empty object, so the record
    // takes its defaults.
    const ContentModelPtr movie = ContentModel::fromJson(JsonFieldsOverlay());
    const ContentModelPtr holder = movie;
    // Both pointers refer to one record, so code that holds one must expect the flags and the
    // progress to change under it.
    movie->liked = true;
    movie->progress = 0.5;
    EXPECT_TRUE(holder->liked);
    EXPECT_EQ(holder->progress, 0.5);
    // This compares pointers, not contents: each reading makes a record of its own, so a change to
    // one does not leak into the next.
    EXPECT_NE(ContentModel::fromJson(JsonFieldsOverlay()), movie);
}

} // namespace

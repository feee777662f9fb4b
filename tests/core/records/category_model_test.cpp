/*
 * Reads category records from JSON through runRecordCases, each case giving a name, the JSON and a
 * check on the result. Numbers are taken as text for both fields. A missing, null or empty title
 * becomes "Unknown", while a missing id becomes the text "null".
 */
#include "core/records/record_test_support.h"

#include "records/category_model.h"

namespace {

using S = QString;

TEST(CategoryModelTest, FromJson)
{
    runRecordCases<CategoryModel>({
        {"absent keys give null id and Unknown", "{}",
         [](const CategoryModel &c) {
             EXPECT_EQ(c.id, S("null"));
             EXPECT_EQ(c.title, S("Unknown"));
         }},
        {"numbers become text", R"({"id":12,"title":2024})",
         [](const CategoryModel &c) {
             EXPECT_EQ(c.id, S("12"));
             EXPECT_EQ(c.title, S("2024"));
         }},
        {"empty title", R"({"id":"7","title":""})", [](const CategoryModel &c) { EXPECT_EQ(c.title, S("Unknown")); }},
        {"null title", R"({"id":"7","title":null})", [](const CategoryModel &c) { EXPECT_EQ(c.title, S("Unknown")); }},
        {"fractional id", R"({"id":2.5,"title":"News"})",
         [](const CategoryModel &c) {
             // The fraction survives the change to text: the id is neither rounded nor cut to 2.
             EXPECT_EQ(c.id, S("2.5"));
             EXPECT_EQ(c.title, S("News"));
         }},
    });
}

} // namespace

/*
 * Checks a field map that can lie over another one: its own fields answer first, then those of the
 * base, if there is one. The first test patches a base from both readers and builds a ContentModel
 * from the result; the second uses a map that stands alone.
 */
#include "core/records/record_test_support.h"

#include "records/content_model.h"
#include "records/json_fields_overlay.h"

namespace {

using Kind = JsonField::Kind;

TEST(JsonFieldsOverlayTest, OwnFieldsAliasesAndHiddenKeysComeBeforeTheBase)
{
    forEachReader(R"({"stream_id":31,"name":"Film","liked":"yes","icon":7})", [](const JsonFields &base) {
        JsonFieldsOverlay overlay(base);
        // The base has the text "yes" for liked and a number for icon. The overlay replaces the
        // first with a real bool and covers the second with an empty field.
        overlay.set("liked", JsonField::fromBool(true))
            .set("progress", JsonField::fromDouble(0.0))
            .alias("id", "stream_id")
            .alias("title", "name")
            .set("icon", JsonField{});

        EXPECT_EQ(overlay.kindOf("liked"), Kind::Bool);
        EXPECT_TRUE(overlay.field("liked").boolean);
        EXPECT_EQ(textOf(overlay.field("id")), QStringLiteral("31"));
        EXPECT_EQ(overlay.kindOf("id"), Kind::Integer);
        // An own field of kind Absent hides the base's 7; the lookup must not fall through to it.
        EXPECT_EQ(overlay.kindOf("icon"), Kind::Absent);
        // An alias adds a second name and leaves the original key readable.
        EXPECT_EQ(textOf(overlay.field("name")), QStringLiteral("Film"));

        // The flattened map builds a record the base alone could not.
        const auto movie = ContentModel::fromJson(overlay);
        EXPECT_EQ(movie->id, QStringLiteral("31"));
        EXPECT_EQ(movie->title, QStringLiteral("Film"));
        EXPECT_TRUE(movie->liked);
        EXPECT_EQ(movie->icon, QString());
        EXPECT_EQ(movie->progress, 0.0);
        EXPECT_THROW(ContentModel::fromJson(base), RecordTypeError);
    });
}

TEST(JsonFieldsOverlayTest, WithoutBaseAnswersOnlyItsOwnFieldsAndLaterSetsWin)
{
    JsonFieldsOverlay map;
    map.set("id", JsonField::fromString(QStringLiteral("4")))
        .alias("title", "name")
        .set("id", JsonField::fromInteger(5));
    static const char *const keys[] = {"k0", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9"};
    for (int i = 0; i < 10; ++i) // past the inline capacity
        map.set(keys[i], JsonField::fromInteger(i));

    // The later set replaces the 4, and the value must survive the ten fields added after it.
    EXPECT_EQ(textOf(map.field("id")), QStringLiteral("5"));
    // An alias whose target was never set is simply absent.
    EXPECT_EQ(map.kindOf("title"), Kind::Absent);
    EXPECT_EQ(map.field("other").kind, Kind::Absent);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(map.field(keys[i]).integer, i);
}

} // namespace

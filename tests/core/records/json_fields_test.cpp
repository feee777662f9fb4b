/*
 * Pins how a JSON value becomes a JsonField and how textOf turns that field into text. Fields are
 * first built directly, then read from the same JSON through both readers, which must agree on
 * kind and text. Whole doubles are the exception tested apart: simdjson keeps them, Qt JSON folds
 * them into integers and the field carries a flag for it. RecordTypeError, the error record
 * factories throw, is checked last.
 */
#include "core/records/record_test_support.h"

#include <QJsonObject>
#include <limits>

namespace {

using Kind = JsonField::Kind;

TEST(JsonFieldsTest, TextOfFollowsTheProviderDataForms)
{
    struct Case {
        JsonField field;
        const char *text;
    };
    // A double keeps a fraction, so 12.0 gives "12.0" where the integer gives "12". Plain digits
    // are used up to 1e20 and down to 0.000001; 1e21 and 1.5e-7 switch to an exponent. A null
    // QString is still a string and gives empty text, not "null".
    const Case cases[] = {
        {JsonField{}, "null"},
        {JsonField::fromString(QStringLiteral("abc")), "abc"},
        {JsonField::fromString(QString()), ""},
        {JsonField::fromInteger(12), "12"},
        {JsonField::fromInteger(-3), "-3"},
        {JsonField::fromInteger(std::numeric_limits<qint64>::min()), "-9223372036854775808"},
        {JsonField::fromDouble(12.0), "12.0"},
        {JsonField::fromDouble(4.5), "4.5"},
        {JsonField::fromDouble(0.1), "0.1"},
        {JsonField::fromDouble(-0.0), "-0.0"},
        {JsonField::fromDouble(0.000001), "0.000001"},
        {JsonField::fromDouble(1.5e-7), "1.5e-7"},
        {JsonField::fromDouble(1e20), "100000000000000000000.0"},
        {JsonField::fromDouble(1e21), "1e+21"},
        {JsonField::fromDouble(1.5e25), "1.5e+25"},
        {JsonField::fromDouble(123456.789), "123456.789"},
        {JsonField::fromBool(true), "true"},
        {JsonField::fromBool(false), "false"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(textOf(c.field).toStdString(), c.text);
}

TEST(JsonFieldsTest, ReadersAgreeOnKindsAndTexts)
{
    // The value of "big" is one below 2^64 and does not fit a signed 64-bit integer, so both
    // readers must give a double. Rounding to the nearest double loses the last digits, hence
    // 18446744073709552000.0.
    const char *json = R"({"s":"Ünï","i":12,"neg":-4,"d":4.5,"b":true,"n":null,
                          "o":{"a":[1, 2]},"arr":[],"big":18446744073709551615})";
    struct Case {
        const char *key;
        Kind kind;
        const char *text;
    };
    // A null value and a missing key look the same to callers. Objects and arrays come back as
    // compact JSON, so the space in [1, 2] is gone.
    const Case cases[] = {
        {"s", Kind::String, "Ünï"},        {"i", Kind::Integer, "12"},
        {"neg", Kind::Integer, "-4"},      {"d", Kind::Double, "4.5"},
        {"b", Kind::Bool, "true"},         {"n", Kind::Absent, "null"},
        {"missing", Kind::Absent, "null"}, {"o", Kind::Other, R"({"a":[1,2]})"},
        {"arr", Kind::Other, "[]"},        {"big", Kind::Double, "18446744073709552000.0"},
    };
    forEachReader(json, [&](const JsonFields &map) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.key);
            const JsonField f = map.field(c.key);
            EXPECT_EQ(f.kind, c.kind);
            // kindOf must give the same answer as field, since callers may use either.
            EXPECT_EQ(map.kindOf(c.key), c.kind);
            EXPECT_EQ(textOf(f).toStdString(), c.text);
        }
    });
}

TEST(JsonFieldsTest, WholeDoublesStayDoublesOnlyWhereTheReaderKeepsThem)
{
    const char *json = R"({"w":12.0,"e":1e2})";

    // The parser owns the memory that the object points into, so it has to outlive both the object
    // and the SimdjsonFields built on it.
    simdjson::dom::parser parser;
    simdjson::dom::object object;
    ASSERT_EQ(parser.parse(json, strlen(json)).get_object().get(object), simdjson::SUCCESS);
    const SimdjsonFields simd(object);
    EXPECT_EQ(simd.field("w").kind, Kind::Double);
    EXPECT_EQ(textOf(simd.field("w")), QStringLiteral("12.0"));
    // An exponent alone makes the number a double, so 1e2 reads as 100.0 and not as 100.
    EXPECT_EQ(textOf(simd.field("e")), QStringLiteral("100.0"));

    // Qt folds them into integers, parsed or inserted in code; the field says so.
    const QJsonObjectFields parsed(QJsonDocument::fromJson(json).object());
    const QJsonObjectFields built(QJsonObject{{QStringLiteral("w"), 12.0}, {QStringLiteral("i"), 12}});
    for (const JsonFields *map : {static_cast<const JsonFields *>(&parsed), static_cast<const JsonFields *>(&built)}) {
        const JsonField f = map->field("w");
        EXPECT_EQ(f.kind, Kind::Integer);
        EXPECT_TRUE(f.mayBeWholeDouble);
        EXPECT_EQ(textOf(f), QStringLiteral("12"));
    }
    // The flag only says that a double cannot be ruled out: it is set here too, although 12 was
    // inserted as an integer.
    EXPECT_TRUE(built.field("i").mayBeWholeDouble);
    EXPECT_FALSE(simd.field("e").mayBeWholeDouble);
}

TEST(JsonFieldsTest, RecordTypeErrorNamesTheKey)
{
    const RecordTypeError error("stream_icon", "text");
    EXPECT_EQ(error.key(), "stream_icon");
    // The message has to contain the key as well, so that a logged error shows which field was
    // wrong.
    EXPECT_NE(std::string_view(error.what()).find("stream_icon"), std::string_view::npos);
}

} // namespace

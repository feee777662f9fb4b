// Scrambling of the backend payloads: round trips, markers, empty parts and bad input.

#include "core/records/record_test_support.h" // PrintTo for QString
#include "runtime/app_config.h"
#include "repositories/data_encode_repository.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Our test alphabet: the ASCII letters and digits in a shuffled order of its own.
const QString kAlphabet = QStringLiteral("mUk5Z1EqatyliD92vOwWsFCRV7QMrbNH6YohKXSJTp3ABfcnG4LxgI0edPzj8u");

// The plain encoding, with "=" padding, that the scrambled text is measured against.
QString base64Of(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

// A JSON object long enough for every split, with text outside ASCII in it.
QString randomPayload(QRandomGenerator &random)
{
    QString text;
    const int length = 40 + int(random.bounded(60));
    for (int i = 0; i < length; ++i)
        text += QChar(char16_t(random.bounded(2) ? 0x20 + random.bounded(0x5f) : 0xc0 + random.bounded(0x300)));
    const QJsonObject object{{QStringLiteral("app_device_id"), text},
                             {QStringLiteral("n"), double(random.bounded(100000))}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

TEST(DataEncodeRepository, EverySplitAndFillerLengthRoundTrips)
{
    const DataEncodeRepository encoder(kAlphabet);
    // The fixed seed gives the same payloads on every run, so a failing split and filler can be
    // reproduced.
    QRandomGenerator random(20240611);
    for (int split = DataEncodeRepository::kMinSplit; split <= DataEncodeRepository::kMaxSplit; ++split) {
        for (int filler = 0; filler <= DataEncodeRepository::kMaxFiller; ++filler) {
            const QString json = randomPayload(random);
            const QString base64 = base64Of(json);
            const QString text = encoder.scramble(json, split, filler);
            SCOPED_TRACE(testing::Message() << "split " << split << ", filler " << filler);

            // The layout is the first split characters of the Base64, the filler, the rest of the
            // Base64, then one marker for each length. For 80 characters of Base64, split 10 and
            // filler 3 this makes 85: 10 kept, 3 filler, 70 kept, and the markers "y" and "5",
            // found at positions 10 and 3 of kAlphabet.
            ASSERT_EQ(text.size(), base64.size() + filler + 2);
            EXPECT_EQ(text.left(split), base64.left(split));
            EXPECT_EQ(text.mid(split + filler).chopped(2), base64.mid(split));
            for (QChar c : text.mid(split, filler))
                ASSERT_TRUE(kAlphabet.contains(c));
            EXPECT_EQ(text.at(text.size() - 2), kAlphabet.at(split));
            EXPECT_EQ(text.back(), kAlphabet.at(filler));

            const auto decoded = encoder.customDecode(text);
            ASSERT_TRUE(decoded.has_value());
            // Compared as parsed values, so only the content counts and not the text it was
            // written as.
            EXPECT_EQ(*decoded, QJsonValue(QJsonDocument::fromJson(json.toUtf8()).object()));
        }
    }
}

TEST(DataEncodeRepository, RandomEncodingEndsInMarkersInRangeAndRoundTrips)
{
    const DataEncodeRepository encoder(kAlphabet);
    const QStringList payloads{
        QStringLiteral(R"({"app_device_id":"AA:BB:CC:DD:EE:FF","app_type":"Linux","version":"0.1.0"})"),
        QStringLiteral("0"), // shorter than most splits: the split shrinks to fit
        QStringLiteral(R"(["Grüße","日本"])"),
    };
    for (const QString &json : payloads) {
        // The split and filler are drawn anew in each call, so many rounds are needed to meet a
        // wide spread of them.
        for (int i = 0; i < 200; ++i) {
            const QString text = encoder.customEncode(json);
            // The markers are read back by hand: the position of the character in the alphabet is
            // the length it stands for. A character from outside gives -1, which the range checks
            // below refuse.
            const qsizetype split = kAlphabet.indexOf(text.at(text.size() - 2));
            const qsizetype filler = kAlphabet.indexOf(text.back());
            ASSERT_GE(split, DataEncodeRepository::kMinSplit) << text.toStdString();
            ASSERT_LE(split, DataEncodeRepository::kMaxSplit) << text.toStdString();
            ASSERT_GE(filler, 0) << text.toStdString();
            ASSERT_LE(filler, DataEncodeRepository::kMaxFiller) << text.toStdString();
            const auto decoded = encoder.customDecode(text);
            ASSERT_TRUE(decoded.has_value()) << text.toStdString();
            // The brackets let a bare value such as 0 be parsed as the array [0], whose first
            // element is then compared with the decoded value.
            EXPECT_EQ(QJsonDocument::fromJson('[' + json.toUtf8() + ']').array().first(), *decoded);
        }
    }
}

// Writes a length as its marker character; index has to be within 0 to 61, the positions of
// kAlphabet.
QString marker(int index)
{
    return QString(kAlphabet.at(index));
}

// One empty part is enough to give no value, and that is not an error. The Base64 here has 12
// characters: split 0 with filler 2 leaves 10 after the filler but none before it, while split 12
// with filler 0 leaves all 12 before it and none after.
TEST(DataEncodeRepository, EmptyKeptPartsDecodeToNothing)
{
    const DataEncodeRepository encoder(kAlphabet);
    const QString base64 = base64Of(QStringLiteral(R"({"a":1})"));
    const struct {
        const char *name;
        QString text;
    } cases[] = {
        {"both parts empty", marker(0) + marker(0)},
        {"filler only", QStringLiteral("abc") + marker(0) + marker(3)},
        {"nothing before the filler", base64 + marker(0) + marker(2)},
        {"nothing after the filler", base64 + marker(int(base64.size())) + marker(0)},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(encoder.customDecode(c.text).has_value()) << c.name;
}

// Unlike empty parts, damaged text throws. With the 12 characters of object, a split of 13 is past
// the end, and a split of 2 with a filler of 12 would need 14. The cases with an inserted
// character use filler 0, so that character stays in the part to be decoded instead of being
// dropped as filler. The last two check that text which would only parse inside added brackets, as
// several values, is refused.
TEST(DataEncodeRepository, MalformedTextsThrow)
{
    const DataEncodeRepository encoder(kAlphabet);
    const QString object = base64Of(QStringLiteral(R"({"a":1})")); // "eyJhIjoxfQ=="
    const struct {
        const char *name;
        QString text;
    } cases[] = {
        {"no room for markers", QStringLiteral("q")},
        {"split marker outside the alphabet", object + u'-' + marker(0)},
        {"filler marker outside the alphabet", object + marker(2) + u'='},
        {"split beyond the text", object + marker(int(object.size()) + 1) + marker(0)},
        {"filler beyond the text", object + marker(2) + marker(int(object.size()))},
        {"a character outside Base64", object.left(4) + u'*' + object.mid(4) + marker(4) + marker(0)},
        {"a character outside ASCII", object.left(4) + u'é' + object.mid(4) + marker(4) + marker(0)},
        {"Base64 cut short", object.left(5) + marker(2) + marker(0)},
        {"not JSON", base64Of(QStringLiteral("{oops")) + marker(2) + marker(0)},
        {"two JSON values", base64Of(QStringLiteral("1,2")) + marker(2) + marker(0)},
        {"a value and a stray bracket", base64Of(QStringLiteral("1][2")) + marker(2) + marker(0)},
    };
    for (const auto &c : cases)
        EXPECT_THROW(encoder.customDecode(c.text), std::runtime_error) << c.name;
}

// AppConfig is one instance for the whole process, so a setting left in place would reach the
// tests that run later.
struct DataEncodeSettings : ::testing::Test {
    void TearDown() override { AppConfig::instance().reset(); }
};

TEST_F(DataEncodeSettings, AnAlphabetThatIsNotSixtyTwoDistinctLettersAndDigitsIsRefused)
{
    QString accented = kAlphabet;
    accented[5] = u'é';
    QString repeated = kAlphabet;
    // Both changed alphabets keep 62 characters, so the length alone does not give them away: here
    // position 5 becomes a second "E" and 61 distinct characters remain.
    repeated[5] = repeated[6];
    const struct {
        const char *name;
        QString alphabet;
    } cases[] = {
        {"empty", QString()},
        {"one short", kAlphabet.chopped(1)},
        {"one long", kAlphabet + u'x'},
        {"a repeated character", repeated},
        {"a sign", kAlphabet.chopped(1) + u'+'},
        {"a letter outside ASCII", accented},
    };
    for (const auto &c : cases) {
        // The same alphabet is refused in three ways: as a described problem, by the constructor
        // that takes it, and through the setting, where the exception has to come by the time
        // something is encoded.
        EXPECT_FALSE(DataEncodeRepository::alphabetProblem(c.alphabet).isEmpty()) << c.name;
        EXPECT_THROW(DataEncodeRepository{c.alphabet}, std::runtime_error) << c.name;
        AppConfig::instance().setEnv(EnvConfig::parse("SCRAMBLE_ALPHABET=" + c.alphabet.toUtf8()));
        EXPECT_THROW(DataEncodeRepository().customEncode(QStringLiteral("{}")), std::runtime_error) << c.name;
    }
}

TEST_F(DataEncodeSettings, TheDefaultInstanceUsesTheSettingWhenItIsThere)
{
    // Created before any setting is loaded and kept through the whole test. Construction must not
    // throw, and the later calls on this same object show that the alphabet is looked up when it
    // is needed.
    const DataEncodeRepository fromSettings;
    EXPECT_THROW(fromSettings.randomString(4), std::runtime_error); // nothing loaded yet
    AppConfig::instance().setEnv(EnvConfig::parse("API_URL=http://127.0.0.1:1/\n"));
    EXPECT_THROW(fromSettings.randomString(4), std::runtime_error); // loaded, key missing

    AppConfig::instance().setEnv(EnvConfig::parse("SCRAMBLE_ALPHABET=" + kAlphabet.toUtf8() + '\n'));
    const QString json = QStringLiteral(R"({"app_device_id":"machine-1","app_type":"Linux","version":"0.1.0"})");
    // The encoding side knows the alphabet only from the setting and the decoding side is given it
    // directly. The round trip therefore shows that both read the markers by the same alphabet.
    const auto decoded = DataEncodeRepository(kAlphabet).customDecode(fromSettings.customEncode(json));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->toObject().value(QStringLiteral("app_device_id")).toString(), QStringLiteral("machine-1"));

    // At 500 characters, well beyond the 62 of the alphabet, the filler has to repeat some of
    // them.
    const QString filler = fromSettings.randomString(500);
    EXPECT_EQ(filler.size(), 500);
    for (QChar c : filler)
        ASSERT_TRUE(kAlphabet.contains(c));
    EXPECT_EQ(fromSettings.randomString(0), QString());
}

} // namespace

#include "l10n/app_localizations.h"
#include "l10n/writing_system.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Of the catalogue's 25 languages, Arabic and Hebrew read from the right, and
// Arabic and Hindi join their letters; every other one is written as English is.
TEST(WritingSystem, OfEveryCatalogueLanguage)
{
    const QSet<QString> rightToLeft{QStringLiteral("ar"), QStringLiteral("he")};
    const QSet<QString> joined{QStringLiteral("ar"), QStringLiteral("hi")};
    for (const SupportedLanguage &language : AppLocalizations::supportedLanguages()) {
        const WritingSystem writing = WritingSystem::of(language.code);
        EXPECT_EQ(writing.rightToLeft, rightToLeft.contains(language.code)) << qPrintable(language.code);
        EXPECT_EQ(writing.lettersJoin, joined.contains(language.code)) << qPrintable(language.code);
    }
}

struct CodeCase {
    const char *code;
    WritingSystem expected;
};

class WritingSystemCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(WritingSystemCodes, ReadsTheCodeAsStoredOrAsTheSystemNamesIt)
{
    EXPECT_EQ(WritingSystem::of(QString::fromUtf8(GetParam().code)), GetParam().expected) << GetParam().code;
}

INSTANTIATE_TEST_SUITE_P(Codes, WritingSystemCodes,
                         ::testing::Values(CodeCase{"AR", {true, true}}, CodeCase{"ar_EG.UTF-8", {true, true}},
                                           CodeCase{"iw", {true, false}}, // Hebrew's deprecated code
                                           CodeCase{"he_IL", {true, false}}, CodeCase{"hi_IN", {false, true}},
                                           CodeCase{"pt_br", {false, false}}, CodeCase{"zh_Hans_CN", {false, false}},
                                           CodeCase{"xx", {false, false}}, CodeCase{"", {false, false}}));

TEST(WritingSystem, LettersJoinInATextWithAJoiningScript)
{
    const struct {
        const char *text;
        bool joins;
    } cases[] = {
        {"E قناه الفتح", true}, // Arabic after a Latin letter
        {"आज तक", true},        // Devanagari
        {"ਪੰਜਾਬੀ", true},        // Gurmukhi
        {"ไทยรัฐทีวี", false},     // Thai letters stand apart
        {"כאן 11", false},      // Hebrew reads from the right, its letters stand apart
        {"BRTV 北京卫视", false}, {"7 канал Одесса HD", false}, {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WritingSystem::lettersJoinIn(QString::fromUtf8(c.text)), c.joins) << c.text;
}

} // namespace

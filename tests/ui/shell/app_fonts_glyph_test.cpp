// Every text the app shows has a glyph for every character in the fonts the app
// draws with: Roboto, then the fallbacks it gives Roboto at start. A missing
// glyph is an empty box on screen.
#include "l10n/app_localizations.h"
#include "ui/shell/app_fonts_loader.h"

#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Channel names as playlists carry them. Chinese, Korean, Arabic, Greek and Russian
// ones are from the iptv-org playlists of the shared test data (cn, kr,
// legacy-2021-05-31/channels/unsorted, gr, uk); those files hold no Devanagari, Thai,
// Hebrew or Japanese name, so these are the broadcasters' own names as they write them.
struct ChannelName {
    const char *script;
    const char *name;
};
constexpr ChannelName kChannelNames[] = {
    {"Han", "BRTV 北京卫视 (1080p)"},
    {"Han", "万州三峡移民 (576p) [Not 24/7]"},
    {"Hangul", "GugakTV 국악방송 (1080p)"},
    {"Hangul", "Job Plus TV (한국직업방송) (480p)"},
    {"Arabic", "E قناه الفتح"},
    {"Arabic", "الغد المشرق"},
    {"Greek", "ΚρήτηTV (720p)"},
    {"Cyrillic", "7 канал Одесса HD"},
    {"Cyrillic", "JimJam Россия (576p)"},
    {"Devanagari", "आज तक"},
    {"Devanagari", "डीडी नेशनल"},
    {"Thai", "ไทยรัฐทีวี"},
    {"Thai", "ช่อง 7HD"},
    {"Hebrew", "כאן 11"},
    {"Hebrew", "ערוץ הכנסת"},
    {"Japanese", "テレビ東京"},
    {"Japanese", "ＮＨＫ総合"},
};

// A character that is drawn, not one that only steers the text (a line break, a
// joiner, a direction mark) or leaves room.
bool isDrawn(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

class AppFontGlyphs : public ::testing::Test {
protected:
    void SetUp() override
    {
        loadAppFonts();
        QStringList families{kAppFontFamily};
        families += appFontFallbacks();
        for (const QString &family : families) {
            const QRawFont raw = QRawFont::fromFont(QFont(family));
            // Without the face the desktop would silently put another in its place.
            ASSERT_EQ(raw.familyName().toLower(), family.toLower()) << qPrintable(family) << " is not installed";
            m_chain.append(raw);
        }
    }

    // The characters of text that no font of the chain has, each as "U+XXXX 'c'".
    QStringList missingCharacters(const QString &text) const
    {
        QStringList missing;
        for (char32_t c : text.toUcs4()) {
            if (!isDrawn(c))
                continue;
            const bool covered = std::any_of(m_chain.begin(), m_chain.end(),
                                             [c](const QRawFont &raw) { return raw.supportsCharacter(c); });
            if (!covered)
                missing.append(
                    QStringLiteral("U+%1 '%2'")
                        .arg(QString::number(uint(c), 16).toUpper().rightJustified(4, u'0'), QString::fromUcs4(&c, 1)));
        }
        return missing;
    }

    // What the text engine itself makes of text in the app's font: a run from a
    // face outside the chain, or an empty-box glyph, named.
    QStringList strayRuns(const QString &text) const
    {
        QFont font(kAppFontFamily);
        font.setPixelSize(16);
        QTextLayout layout(text, font);
        layout.beginLayout();
        while (layout.createLine().isValid()) {
        }
        layout.endLayout();
        QStringList stray;
        for (const QGlyphRun &run : layout.glyphRuns()) {
            const QString family = run.rawFont().familyName();
            const bool inChain = std::any_of(m_chain.begin(), m_chain.end(), [&family](const QRawFont &raw) {
                return raw.familyName().compare(family, Qt::CaseInsensitive) == 0;
            });
            if (!inChain)
                stray.append(QStringLiteral("a run in %1").arg(family));
            if (run.glyphIndexes().contains(0))
                stray.append(QStringLiteral("an empty box in %1").arg(family));
        }
        return stray;
    }

    QList<QRawFont> m_chain;
};

TEST_F(AppFontGlyphs, LoadingMakesTheFallbacksRobotosSubstitutes)
{
    // Qt keeps substitutes in lower case.
    QStringList fallbacks = appFontFallbacks();
    for (QString &family : fallbacks)
        family = family.toLower();
    EXPECT_EQ(QFont::substitutes(kAppFontFamily), fallbacks);
    EXPECT_EQ(QGuiApplication::font().family(), kAppFontFamily) << "a text without a style falls back the same way";
}

TEST_F(AppFontGlyphs, EveryStringOfEveryCatalogue)
{
    for (const SupportedLanguage &language : AppLocalizations::supportedLanguages()) {
        const AppLocalizations &catalogue = AppLocalizations::lookupAppLocalizations(language.locale);
        // The language list shows every language's own name too.
        QList<std::pair<QString, QString>> texts{{QStringLiteral("(language list)"), language.name}};
        for (const QString &key : AppLocalizations::keys())
            texts.append({key, catalogue.text(key)});
        for (const auto &[key, text] : texts) {
            const QStringList missing = missingCharacters(text);
            EXPECT_TRUE(missing.isEmpty()) << qPrintable(language.code) << " " << qPrintable(key) << " \""
                                           << qPrintable(text) << "\" lacks " << qPrintable(missing.join(u", "));
            const QStringList stray = strayRuns(text);
            EXPECT_TRUE(stray.isEmpty()) << qPrintable(language.code) << " " << qPrintable(key) << " \""
                                         << qPrintable(text) << "\": " << qPrintable(stray.join(u", "));
        }
    }
}

TEST_F(AppFontGlyphs, ChannelNamesInTheirOwnScripts)
{
    for (const ChannelName &channel : kChannelNames) {
        const QString name = QString::fromUtf8(channel.name);
        const QStringList missing = missingCharacters(name);
        EXPECT_TRUE(missing.isEmpty()) << channel.script << " \"" << channel.name << "\" lacks "
                                       << qPrintable(missing.join(u", "));
        const QStringList stray = strayRuns(name);
        EXPECT_TRUE(stray.isEmpty()) << channel.script << " \"" << channel.name
                                     << "\": " << qPrintable(stray.join(u", "));
    }
}

} // namespace

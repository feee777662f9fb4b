// The app's window in a right-to-left language: mirrored as a whole, with the text
// styles' letter spacing gone where the language's letters join.
#include "ui/main_window_fixture.h"
#include "ui/use_language.h"

#include <QFont>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test leaves the app in English, and a test compares the window's look in several languages
// through one snapshot taken after each switch.
class MirroredWindow : public MainWindowFixture {
protected:
    // English is restored before the base class tears down, because the switch needs m_app.
    // Without it the last language tried would stay chosen.
    void TearDown() override
    {
        useLanguage("en");
        MainWindowFixture::TearDown();
    }

    // The leading :: picks the free helper; a plain call would find this method instead. A failed
    // ASSERT leaves only this method, so the calling test goes on with the failure recorded.
    void useLanguage(const char *code)
    {
        ASSERT_TRUE(::useLanguage(*m_app, QString::fromLatin1(code))) << code;
        QTest::qWait(50); // the bindings follow
    }

    // Measured in scene coordinates, so mirroring done by an ancestor counts too. A missing item
    // is reported and gives 0.
    qreal centreX(const char *name) const
    {
        QQuickItem *item = m_view.find(name);
        EXPECT_TRUE(item) << name;
        return item ? item->mapToScene(QPointF(item->width() / 2, 0)).x() : 0;
    }

    // The letter spacing of the first text under item that shows text.
    static qreal letterSpacingUnder(QQuickItem *item)
    {
        // Depth first: -1 means that no text was found in a subtree, and the search moves on to
        // the next sibling.
        for (QQuickItem *child : item->childItems()) {
            if (child->inherits("QQuickText") && !child->property("text").toString().isEmpty())
                return child->property("font").value<QFont>().letterSpacing();
            if (const qreal spacing = letterSpacingUnder(child); spacing != -1)
                return spacing;
        }
        return -1;
    }

    struct Look {
        bool liveTvRightOfMovies;
        bool windowButtonsOnTheLeft;
        qreal tileLetterSpacing;
    };
    Look look()
    {
        QQuickItem *tile = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (tile = m_view.find("homeTile0")) && tile->isVisible(); }, 3000));
        return {centreX("homeTile0") > centreX("homeTile1"), centreX("closeButton") < m_view.window()->width() / 2.0,
                tile ? letterSpacingUnder(tile) : -1};
    }
};

TEST_F(MirroredWindow, FollowsTheLanguage)
{
    // Hebrew is mirrored without joined letters and Hindi joins without being mirrored, so neither
    // property can stand in for the other.
    const struct {
        const char *language;
        bool mirrored;
        bool lettersJoin;
    } cases[] = {
        {"en", false, false}, {"ar", true, true}, {"he", true, false}, {"hi", false, true}, {"th", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        useLanguage(c.language);
        const Look seen = look();
        EXPECT_EQ(seen.liveTvRightOfMovies, c.mirrored) << "home's first column is at the row's start";
        EXPECT_EQ(seen.windowButtonsOnTheLeft, c.mirrored) << "the title bar is mirrored too";
        // A tile without text gives -1, which fails both branches.
        if (c.lettersJoin)
            EXPECT_EQ(seen.tileLetterSpacing, 0);
        else
            EXPECT_GT(seen.tileLetterSpacing, 0) << "the style's own spacing";
    }
}

} // namespace

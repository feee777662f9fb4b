// Left and Right follow the mirror: in a right-to-left layout the start of a row is
// on the right, and the arrow keys mean what they point at. The keyboard's media keys
// are each their own key, so that play only plays and pause only pauses.
#include "ui/test_app_shell.h"
#include "ui/use_language.h"

#include "ui/focus/key_tools.h"
#include "ui/focus/physical_key.h"
#include "ui/navigation/page_table.h"
#include "ui/screens/home_screen.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Key = PhysicalKey::Key;

TEST(PhysicalKey, OnlyLeftAndRightTradePlacesInAMirroredLayout)
{
    const struct {
        int qtKey;
        Key leftToRight;
        Key rightToLeft;
    } cases[] = {
        {Qt::Key_Left, Key::Left, Key::Right}, {Qt::Key_Right, Key::Right, Key::Left},
        {Qt::Key_Up, Key::Up, Key::Up},        {Qt::Key_Down, Key::Down, Key::Down},
        {Qt::Key_Tab, Key::Tab, Key::Tab},     {Qt::Key_3, Key::Digit3, Key::Digit3},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PhysicalKey::of(c.qtKey, 0, false, Qt::LeftToRight), c.leftToRight) << c.qtKey;
        EXPECT_EQ(PhysicalKey::of(c.qtKey, 0, false, Qt::RightToLeft), c.rightToLeft) << c.qtKey;
    }
    EXPECT_EQ(PhysicalKey::of(Qt::Key_Left, Qt::KeypadModifier, false, Qt::RightToLeft), Key::Other)
        << "the keypad's arrows stay unused";
    EXPECT_EQ(PhysicalKey::of(Qt::Key_Right, 0, true, Qt::RightToLeft), Key::Other) << "a held key stays unused";
}

// The whole path a key takes in the app: the language sets the layout direction,
// KeyTools (which every view calls) translates by it, and a screen moves the way
// the arrow points on its mirrored grid.
class MirroredKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_app);
        m_app->router().replaceAll(PageTable::homeScreen);
    }
    void TearDown() override { useLanguage("en"); }

    void useLanguage(const char *code) { ASSERT_TRUE(::useLanguage(*m_app, QString::fromLatin1(code))) << code; }

    // The home tile highlighted after a Qt key from tile from, as a view forwards it.
    int homeTileAfter(int from, int qtKey)
    {
        HomeScreen home(ScreenContext{*m_app, {}});
        QObject::connect(&home, &HomeScreen::focusRequested, [&home](int index) {
            home.tileFocusChanged(home.highlighted(), false);
            home.tileFocusChanged(index, true);
        });
        home.hoverTile(from);
        QTest::qWait(1);
        home.handleKeyboard(KeyTools().physicalKey(qtKey, 0, false));
        QTest::qWait(HomeScreen::kFocusStepMs + 30);
        return home.highlighted();
    }

    MyApp *m_app = testAppShell();
};

TEST_F(MirroredKeys, FollowTheLanguagesDirection)
{
    // Home's first tile (Live TV) is at the row's start, Movies (1) next to it.
    const struct {
        const char *language;
        Qt::LayoutDirection direction;
        int towardsMoviesKey;
    } cases[] = {
        {"en", Qt::LeftToRight, Qt::Key_Right},
        {"ar", Qt::RightToLeft, Qt::Key_Left},
        {"he", Qt::RightToLeft, Qt::Key_Left},
        {"hi", Qt::LeftToRight, Qt::Key_Right},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        useLanguage(c.language);
        EXPECT_EQ(QGuiApplication::layoutDirection(), c.direction);
        const int awayKey = c.towardsMoviesKey == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left;
        EXPECT_EQ(homeTileAfter(0, c.towardsMoviesKey), 1);
        EXPECT_EQ(homeTileAfter(1, awayKey), 0);
        EXPECT_EQ(homeTileAfter(0, awayKey), 0) << "nothing lies before the start";
    }
}

TEST(PhysicalKey, TheMediaKeys)
{
    const struct {
        Qt::Key qtKey;
        Key key;
    } cases[] = {
        {Qt::Key_MediaTogglePlayPause, Key::MediaPlayPause},
        {Qt::Key_MediaPlay, Key::MediaPlay},
        {Qt::Key_MediaPause, Key::MediaPause},
        {Qt::Key_MediaStop, Key::MediaStop},
        {Qt::Key_MediaNext, Key::MediaNext},
        {Qt::Key_MediaPrevious, Key::MediaPrevious},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.qtKey);
        EXPECT_EQ(PhysicalKey::of(c.qtKey, 0, false, Qt::LeftToRight), c.key);
        EXPECT_TRUE(PhysicalKey::isMedia(c.key));
        EXPECT_EQ(PhysicalKey::of(c.qtKey, 0, true, Qt::LeftToRight), Key::Other) << "held";
    }
    for (const Key other : {Key::Space, Key::Escape, Key::Mute, Key::Digit0, Key::Other})
        EXPECT_FALSE(PhysicalKey::isMedia(other)) << other;
}

// The guide's keys: paging, the guide key of a remote and its letter, the search
// letters, and a day back or forth with Ctrl and the arrow, which follows the mirror.
TEST(PhysicalKey, TheGuideKeys)
{
    const struct {
        int qtKey;
        int modifiers;
        Key leftToRight;
        Key rightToLeft;
    } cases[] = {
        {Qt::Key_PageUp, 0, Key::PageUp, Key::PageUp},
        {Qt::Key_PageDown, 0, Key::PageDown, Key::PageDown},
        {Qt::Key_Home, 0, Key::Home, Key::Home},
        {Qt::Key_Guide, 0, Key::Guide, Key::Guide},
        {Qt::Key_G, 0, Key::Guide, Key::Guide},
        {Qt::Key_G, Qt::ControlModifier, Key::Other, Key::Other},
        {Qt::Key_S, 0, Key::Search, Key::Search},
        {Qt::Key_Slash, 0, Key::Search, Key::Search},
        {Qt::Key_S, Qt::AltModifier, Key::Other, Key::Other},
        {Qt::Key_Left, Qt::ControlModifier, Key::PreviousDay, Key::NextDay},
        {Qt::Key_Right, Qt::ControlModifier, Key::NextDay, Key::PreviousDay},
        {Qt::Key_Right, Qt::ShiftModifier, Key::Right, Key::Left},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.qtKey);
        EXPECT_EQ(PhysicalKey::of(c.qtKey, c.modifiers, false, Qt::LeftToRight), c.leftToRight);
        EXPECT_EQ(PhysicalKey::of(c.qtKey, c.modifiers, false, Qt::RightToLeft), c.rightToLeft);
    }
    EXPECT_EQ(PhysicalKey::digitOf(Key::PageUp), -1) << "not a digit";
}

} // namespace

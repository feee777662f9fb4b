// The playlist screen in the app's window: keys alone open the form, reach its
// fields and type into them, and Escape gives the keys back to the tiles.
#include "ui/main_window_fixture.h"

#include "blocs/playlist_bloc.h"
#include "ui/screens/playlist_screen.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace {

struct PlaylistViews : MainWindowFixture {
    // The playlist page is left before the base class tears down, so that it is not still open
    // when the next test starts.
    void TearDown() override
    {
        m_app->router().replaceAll(PageTable::homeScreen);
        MainWindowFixture::TearDown();
    }

    // Reaches the screen through the first tile's controller property. The result is null until
    // the page has built its tiles, so tests poll it and do not keep the pointer.
    PlaylistScreen *screen() const
    {
        QQuickItem *tile = m_view.find("playlistTile0");
        return tile ? qvariant_cast<PlaylistScreen *>(tile->property("controller")) : nullptr;
    }
    // Gives class name, # and object name, or an empty string if nothing has the focus. Tests
    // compare just the part from the # on.
    QString keysTo() const
    {
        const QQuickItem *item = m_view.window()->activeFocusItem();
        return item ? QString::fromLatin1(item->metaObject()->className()) + u'#' + item->objectName() : QString();
    }
};

TEST_F(PlaylistViews, KeysOpenTheFormAndTypeIntoItsFields)
{
    auto own = std::make_shared<PlayListModel>();
    own->id = "own";
    own->name = "Own";
    own->url = "http://127.0.0.1:1/own.m3u";
    m_app->playListBloc()->updatePlayLists({own});
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_app->playListBloc()->state().playlists.size() == 1; }));
    m_app->router().push(PageTable::playlistScreen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen() != nullptr; }));

    m_view.press(Qt::Key_Right);
    // With one playlist the first press selects tile 0 and the second the add tile, number 1.
    m_view.press(Qt::Key_Right);
    // The focus follows the selection a step later, so the test waits that long and a little more.
    QTest::qWait(PlaylistScreen::kFocusStepMs + 50);
    EXPECT_TRUE(keysTo().endsWith("#playlistTile1")) << qPrintable(keysTo());
    m_view.press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen()->form() != nullptr; }));
    // Gives the name field time to take the focus; otherwise the first letters would go to the
    // tile.
    QTest::qWait(50);
    m_view.type("Mine");
    m_view.press(Qt::Key_Tab);
    m_view.type("http://h:8080");
    ASSERT_TRUE(screen()->form());
    EXPECT_EQ(screen()->form()->texts().mid(0, 2), QStringList({"Mine", "http://h:8080"})) << qPrintable(keysTo());

    m_view.press(Qt::Key_Escape);
    EXPECT_FALSE(screen()->form());
    // The form is gone at once, but the focus returns to its tile through the event loop.
    QTest::qWait(50);
    EXPECT_TRUE(keysTo().endsWith("#playlistTile1")) << qPrintable(keysTo());
}

} // namespace

/*
 * Puts the shared QML controls in a real window and drives them with clicks and keys, reading the
 * results from item properties, a signal and the content bloc. The fixture gets the process-wide
 * shell in SetUp, but each of its tests calls load itself, so that one can set a filter before the
 * controls exist. A separate test grabs the pixels of a lone star bar drawn in software.
 */
#include "ui/qml_test_window.h"
#include "ui/test_app_shell.h"

#include "blocs/content_bloc.h"
#include "ui/shell/search_bridge.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Every shared control once, in a window; QML warnings fail the test.
class SharedControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = testAppShell();
        ASSERT_NE(m_app, nullptr);
    }

    // The ASSERT at the end returns from this method only, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop before they use items that were not made.
    void load()
    {
        m_view.load(R"(
import QtQuick
import Norvel
Window {
    width: 1280
    height: 720
    visible: true
    Flow {
        anchors.fill: parent
        spacing: 10
        SearchView { objectName: "search"; kind: "movie"; width: 400 }
        LockInputWidget { objectName: "pin"; valid: false }
        HoverIconBtn { iconName: "back.svg"; title: "Back"; width: 120; height: 40 }
        BackBtn {}
        HeaderView { title: "Movies"; width: 400 }
        IconBtn { title: "Language"; iconName: "change_language.svg"; width: 300; height: 80; selected: true }
        IconBtn1 { iconName: "assets/images/lock.svg"; title: "Lock"; selected: true; width: 200; height: 50 }
        NormalBtn { title: "Reload"; width: 170 }
        CheckItem { title: "English"; checked: true; highlighted: true; width: 300 }
        NormalInputWidget { title: "Name"; hint: "Playlist name"; valid: false; width: 300 }
        LoadingWidget {}
        ContentDefaultImage { width: 60; height: 90; error: true }
        NetworkImage { width: 60; height: 90 }
        TimeCounter { large: true }
        TimeCounter {}
        CopyTextWidget { title: "AA:BB:CC"; toastText: "Copied"; width: 300; height: 20 }
        StarBar { value: 3.75 }
        EpisodItem { title: "One"; progress: 0.5; selected: true; width: 400 }
        FavoriteBtn { liked: true; highlighted: true; width: 230; height: 55 }
    }
}
)");
        ASSERT_TRUE(m_view.window());
    }

    // Checked at the end, so warnings raised while a test clicks and types count as well as those
    // from loading.
    void TearDown() override { EXPECT_TRUE(m_view.warnings().isEmpty()) << qPrintable(m_view.warnings().join(u'\n')); }

    QQuickItem *find(const char *name) const { return m_view.find(name); }
    void click(QQuickItem *item) { m_view.click(item); }

    // Sends one key per byte, so the text must be plain ASCII. The keys go to the window, which
    // hands them to the item with focus; click a field first.
    void type(const char *text)
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(m_view.window(), *c);
    }

    MyApp *m_app = nullptr;
    QmlTestWindow m_view;
};

TEST_F(SharedControls, SearchBoxOpensWithTheFilterInForceSendsEditsAndItsCrossClearsIt)
{
    // The filter must be in force before load, because the test is about the text the field starts
    // with. The bloc takes the search up later, hence the wait.
    SearchBridge().search(QStringLiteral("movie"), QStringLiteral("night"));
    const auto filter = [&] { return m_app->contentBloc()->state().searchTitle; };
    ASSERT_TRUE(QTest::qWaitFor([&] { return filter() == QStringLiteral("night"); }, 2000));
    ASSERT_NO_FATAL_FAILURE(load());

    QQuickItem *field = find("searchField");
    QQuickItem *cross = find("searchClear");
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("night"));
    EXPECT_TRUE(cross->isVisible());

    click(field);
    // The click may put the cursor anywhere in "night"; End makes sure that the "s" gives
    // "nights".
    QTest::keyClick(m_view.window(), Qt::Key_End);
    type("s");
    EXPECT_TRUE(QTest::qWaitFor([&] { return filter() == QStringLiteral("nights"); }, 2000)) << qPrintable(filter());
    // Enter ends the edit.
    QTest::keyClick(m_view.window(), Qt::Key_Return);
    EXPECT_FALSE(field->hasActiveFocus());

    // The cross has to empty both the field and the bloc's filter, and it hides once there is
    // nothing to clear.
    click(cross);
    EXPECT_TRUE(QTest::qWaitFor([&] { return filter().isEmpty(); }, 2000)) << qPrintable(filter());
    EXPECT_TRUE(field->property("text").toString().isEmpty());
    EXPECT_FALSE(cross->isVisible());
}

TEST_F(SharedControls, PinFieldKeepsFourCharactersAndHandsThemOverOnEnter)
{
    ASSERT_NO_FATAL_FAILURE(load());
    QQuickItem *pin = find("pin");
    // The string form is needed because QQuickItem has no submitted member to point to.
    QSignalSpy submitted(pin, SIGNAL(submitted(QString)));
    click(pin);
    ASSERT_TRUE(pin->hasActiveFocus());
    // The fifth character is dropped, so "73915" is handed over as "7391".
    type("73915");
    QTest::keyClick(m_view.window(), Qt::Key_Return);
    ASSERT_FALSE(submitted.isEmpty());
    EXPECT_EQ(submitted.first().first().toString(), QStringLiteral("7391"));
    EXPECT_FALSE(pin->hasActiveFocus());
}

TEST_F(SharedControls, StarsAndTheEpisodeLineFillTheirShareOfTheWidth)
{
    ASSERT_NO_FATAL_FAILURE(load());
    EXPECT_DOUBLE_EQ(find("progressBar")->width(), 70.0) << "half of the 140-wide picture";
    // Stars count from 0 and each takes its part of the value 3.75: star 2 is full, star 3 gets
    // 3.75 - 3 = 0.75, and star 4 gets nothing.
    EXPECT_DOUBLE_EQ(find("starFill2")->width(), find("starFill2")->parentItem()->width());
    EXPECT_DOUBLE_EQ(find("starFill3")->width(), 0.75 * find("starFill3")->parentItem()->width());
    EXPECT_DOUBLE_EQ(find("starFill4")->width(), 0.0);
}

} // namespace

namespace {

// Drawn by the software scene graph, as the app draws without a GPU: 1.1 stars fill one
// star and a sliver; the three empty ones stay empty (an empty clip there clips nothing).
TEST(StarBarPixels, EmptyStarsStayEmptyWithTheSoftwareSceneGraph)
{
    ASSERT_NE(testAppShell(), nullptr);
    // Has to come before the window is made, since a window keeps the graphics API it began to
    // render with.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QmlTestWindow view;
    view.load(R"(
import QtQuick
import Norvel
Window {
    width: 200
    height: 60
    visible: true
    color: "black"
    StarBar { objectName: "stars"; value: 1.1; starSize: 30 }
}
)");
    ASSERT_TRUE(view.window());
    // Without this check the test could pass on another renderer and say nothing about the
    // software one.
    ASSERT_EQ(view.window()->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    QTest::qWait(100);
    const QImage picture = view.window()->grabWindow();
    const QQuickItem *stars = view.find("stars");
    // Half of the star size of 30 is 15, so in a bar 150 wide star 2 is sampled at x = 2 * 30 + 15
    // = 75.
    const auto centreOf = [&](int star) {
        const qreal step = stars->width() / 5;
        return stars->mapToScene(QPointF(step * star + 15, 16)).toPoint();
    };
    // The background is black, so a grey level above 60 out of 255 means that the star's fill was
    // drawn at that point.
    const auto lit = [&](int star) { return qGray(picture.pixel(centreOf(star))) > 60; };
    EXPECT_TRUE(lit(0)) << "the full star";
    // Star 1 is left out: it is only a tenth full, so its centre would not show whether the sliver
    // is right.
    for (int star = 2; star < 5; ++star)
        EXPECT_FALSE(lit(star)) << "empty star " << star;
    // The choice holds for the whole process, so it is set back for windows made later.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
}

} // namespace

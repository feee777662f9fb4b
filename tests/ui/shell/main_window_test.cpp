// The app's own window from Main.qml with the home screen: the title bar and the
// tiles reach their window and controller (bindings that could silently bind to
// nothing), they answer the pointer, and a screen reader finds and presses them.
#include "ui/accessible_tree.h"
#include "ui/main_window_fixture.h"

#include <QAccessible>
#include <QPointer>
#include <QSet>
#include <gtest/gtest.h>
#include <vector>

namespace {

class MainWindowView : public MainWindowFixture {
protected:
    void TearDown() override
    {
        QAccessible::setActive(false);
        MainWindowFixture::TearDown();
    }
};

TEST_F(MainWindowView, TitleBarButtonsActOnTheWindow)
{
    QQuickItem *bar = m_view.find("titleBar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->property("window").value<QObject *>(), m_view.window());

    QQuickWindow *window = m_view.window();
    ASSERT_TRUE(window->windowStates() & Qt::WindowMaximized);
    m_view.click(m_view.find("maximiseButton"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !(window->windowStates() & Qt::WindowMaximized); }, 2000));
    m_view.click(m_view.find("maximiseButton"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bool(window->windowStates() & Qt::WindowMaximized); }, 2000));
}

TEST_F(MainWindowView, HomeTilesHighlightUnderThePointerAndOpenOnClick)
{
    QQuickItem *movies = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (movies = m_view.find("homeTile1")) && movies->isVisible(); }, 3000));
    const QPointF centre = movies->mapToScene(QPointF(movies->width() / 2, movies->height() / 2));
    QTest::mouseMove(m_view.window(), centre.toPoint());
    EXPECT_TRUE(QTest::qWaitFor([&] { return movies->property("highlighted").toBool(); }, 1000));
    m_view.click(movies);
    EXPECT_EQ(m_app->router().top(), PageTable::contentScreen);
    EXPECT_EQ(m_app->router().topArguments().value("kind"), "movie");
    m_app->router().pop();
}

// The window makes a page's controller with the page's arguments, and the page
// takes it along when it goes.
TEST_F(MainWindowView, APageHoldsAControllerWithItsArgumentsUntilItGoes)
{
    m_app->router().push(PageTable::contentScreen, {{"kind", "series"}});
    QQuickItem *pages = m_view.find("pages");
    ASSERT_TRUE(pages);
    auto *page = pages->property("currentItem").value<QQuickItem *>();
    ASSERT_TRUE(page);
    const QPointer<QObject> controller = page->property("controller").value<QObject *>();
    ASSERT_TRUE(controller);
    EXPECT_TRUE(controller->property("series").toBool());
    m_app->router().pop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller.isNull(); }, 2000));
}

TEST_F(MainWindowView, TheUpdateOfferOpensFromThePanelAndAFailedDownloadClosesIt)
{
    // A drag from the right edge brings the panel in; the update offer is its first entry.
    QQuickWindow *window = m_view.window();
    const int y = window->height() / 2;
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(window->width() - 2, y));
    for (int step = 1; step <= 12; ++step)
        QTest::mouseMove(window, QPoint(window->width() - 2 - step * 30, y), 15);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(window->width() - 362, y));
    QQuickItem *entry = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (entry = m_view.find("notificationEntry0")) && entry->isVisible(); }, 3000));
    QTest::qWait(400); // the panel slides in
    m_view.click(entry);

    QQuickItem *dialog = m_view.find("notificationDialog");
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->isVisible(); }, 2000));
    QQuickItem *button = m_view.find("notificationButton");
    EXPECT_EQ(button->property("title").toString(), m_app->strings().text("download_exe_file"));
    // The test settings name a download base on this machine where nothing is published.
    // The panel closes on its way out; until it is gone it holds the pointer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !entry->isVisible(); }, 2000));
    m_view.click(button);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }, 15000));
    EXPECT_FALSE(m_app->dialogs().progressVisible());
}

struct ButtonCase {
    QString name;
    QString opens; // the page a press action opens; "" for buttons not pressed here
    QString kind = {};
};

TEST_F(MainWindowView, AScreenReaderFindsTheTilesAndWindowButtonsByNameAndPressesThem)
{
    QAccessible::setActive(true);
    QQuickItem *lastTile = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (lastTile = m_view.find("homeTile8")) && lastTile->isVisible(); }, 3000));
    const AppStrings &strings = m_app->strings();
    const std::vector<ButtonCase> cases = {
        {strings.text("live_tv"), PageTable::channelsScreen},
        {strings.text("movies"), PageTable::contentScreen, "movie"},
        {strings.text("series"), PageTable::contentScreen, "series"},
        {strings.text("playlists"), PageTable::playlistScreen},
        {strings.text("catch_up"), PageTable::replyScreen},
        {strings.text("account"), ""},
        {strings.text("settings"), PageTable::settingScreen},
        {strings.text("reload"), ""},
        {strings.text("exit"), ""},
        // The window starts maximised, so the middle one offers to restore it.
        {"Minimise", ""},
        {"Restore", ""},
        {"Close", ""},
    };

    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_view.window());
    ASSERT_TRUE(window);
    const auto shown = [&] { return shownInterfaces(window); };

    // Every control on screen has a name and a place, and no two buttons share a name.
    QSet<QString> buttonNames;
    for (QAccessibleInterface *iface : shown()) {
        const QAccessible::Role role = iface->role();
        if (role != QAccessible::Button && role != QAccessible::CheckBox && role != QAccessible::ListItem
            && role != QAccessible::EditableText)
            continue;
        const QString name = iface->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty()) << "role " << role << " at " << iface->rect().x() << "," << iface->rect().y();
        EXPECT_FALSE(iface->rect().isEmpty()) << qPrintable(name);
        if (role == QAccessible::Button) {
            EXPECT_FALSE(buttonNames.contains(name)) << qPrintable(name);
            buttonNames.insert(name);
        }
    }

    for (const ButtonCase &c : cases) {
        SCOPED_TRACE(qPrintable(c.name));
        QAccessibleInterface *button = nullptr;
        for (QAccessibleInterface *iface : shown()) {
            if (iface->role() == QAccessible::Button && iface->text(QAccessible::Name) == c.name)
                button = iface;
        }
        ASSERT_TRUE(button);
        EXPECT_TRUE(m_view.window()->geometry().contains(button->rect()));
        ASSERT_TRUE(button->actionInterface());
        EXPECT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        if (c.opens.isEmpty())
            continue;
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(m_app->router().top().toStdString(), c.opens.toStdString());
        EXPECT_EQ(m_app->router().topArguments().value("kind").toString().toStdString(), c.kind.toStdString());
        m_app->router().pop();
        ASSERT_EQ(m_app->router().top().toStdString(), PageTable::homeScreen.toStdString());
    }
}

} // namespace

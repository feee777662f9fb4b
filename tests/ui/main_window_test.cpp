// The app's own window from Main.qml with the home screen: the title bar and the
// tiles reach their window and controller (bindings that could silently bind to
// nothing), and they answer the pointer.
#include "qml_test_window.h"
#include "test_app_shell.h"

#include "ui/navigation/page_table.h"

#include "ui/window_setup.h"

#include <gtest/gtest.h>

namespace {

class MainWindowView : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = testAppShell();
        ASSERT_NE(m_app, nullptr);
        m_app->router().replaceAll(PageTable::homeScreen);
        m_view.load(QUrl(QStringLiteral("qrc:/qt/qml/Norvel/Main.qml")),
                    [](QQuickWindow &window) { WindowSetup::apply(window); });
        ASSERT_TRUE(m_view.window());
    }

    void TearDown() override { EXPECT_TRUE(m_view.warnings().isEmpty()) << qPrintable(m_view.warnings().join(u'\n')); }

    MyApp *m_app = nullptr;
    QmlTestWindow m_view;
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return (entry = m_view.find("notificationEntry0")) && entry->isVisible(); }, 3000));
    QTest::qWait(400); // the panel slides in
    m_view.click(entry);

    QQuickItem *dialog = m_view.find("notificationDialog");
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->isVisible(); }, 2000));
    QQuickItem *button = m_view.find("notificationButton");
    EXPECT_EQ(button->property("text").toString(), m_app->strings().text("download_exe_file"));
    // The test settings name a download base on this machine where nothing is published.
    // The panel closes on its way out; until it is gone it holds the pointer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !entry->isVisible(); }, 2000));
    m_view.click(button);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }, 15000));
    EXPECT_FALSE(m_app->dialogs().progressVisible());
}

} // namespace

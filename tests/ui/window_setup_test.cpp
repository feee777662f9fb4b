/*
 * Applies the set-up to a bare window and checks its position, its maximised state and its minimum
 * size.
 */
#include "ui/window_setup.h"

#include <QQuickWindow>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(WindowSetup, OpensCentredMaximisedAndNeverBelowTheMinimum)
{
    QQuickWindow window;
    WindowSetup::apply(window);
    // For an area of 1920 by 1080 at the origin, QRect gives the centre (959, 539), so the
    // expected position is (319, 179).
    const QRect available = window.screen()->availableGeometry();
    // Off-screen test screens are smaller than the window and cannot centre it.
    if (available.width() >= 1280 && available.height() >= 720)
        EXPECT_EQ(window.position(), available.center() - QPoint(640, 360));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowStates() & Qt::WindowMaximized);
    EXPECT_EQ(window.minimumSize(), QSize(1280, 720));

    // The window leaves the maximised state first, so that the resizes act on its normal size.
    window.showNormal();
    window.resize(800, 600);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.size() == QSize(1280, 720); }, 2000)) << window.width();
    window.resize(1500, 500);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.size() == QSize(1500, 720); }, 2000)) << window.height();
}

} // namespace

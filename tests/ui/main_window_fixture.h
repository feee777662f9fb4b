#pragma once

#include "ui/qml_test_window.h"
#include "ui/test_app_shell.h"

#include "ui/navigation/page_table.h"
#include "ui/window_setup.h"

#include <gtest/gtest.h>

// The app's own window from Main.qml over the test shell, set up as the app sets
// it up, with the home screen on the stack. QML warnings fail the test.
class MainWindowFixture : public ::testing::Test {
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

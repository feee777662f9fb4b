#include <gtest/gtest.h>

#ifdef NORVEL_TEST_GUI
#include <QGuiApplication>
#include <QQmlEngineExtensionPlugin>
#include <QQuickWindow>
#include <QSGRendererInterface>
using TestApplication = QGuiApplication;
// The app's QML module, for view tests that load it.
Q_IMPORT_QML_PLUGIN(NorvelPlugin)
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
#ifdef NORVEL_TEST_GUI
    // Without a display (listing tests, a bare terminal) windows are drawn off screen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As in the app: the video item renders with OpenGL.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
#endif
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

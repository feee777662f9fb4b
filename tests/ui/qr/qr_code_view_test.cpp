// The portal's QR code as the window draws it reads back with a real decoder
// (zbarimg), in both layouts' sizes and through the logo in its middle.
#include "ui/qml_test_window.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What zbarimg reads in the picture; the code is light on dark, which zbar reads
// once told to try the inverted picture too.
QString decode(const QString &file)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {"--raw", "-q", "-Stest-inverted", file});
    if (!zbar.waitForFinished(20000))
        return QStringLiteral("(zbarimg did not finish)");
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

TEST(QRCodeView, ScreenshotDecodesToThePortalUrl)
{
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        GTEST_SKIP() << "zbarimg is missing: install zbar-tools (scripts/install-deps.sh) to read the code back";
    const QString url =
        QStringLiteral("http://127.0.0.1:8470/portal/playlist?mac_address=52:54:00:12:34:56&device_key=839201&x=a+b#c");
    QTemporaryDir dir;
    for (int size : {150, 180}) {
        QmlTestWindow window;
        const QByteArray qml = "import QtQuick\nimport Norvel\n"
                               "Window { width: 260; height: 260; visible: true; color: \"#1B1928\"\n"
                               "  QRCodeView { anchors.centerIn: parent; width: "
                               + QByteArray::number(size) + "; height: width; text: \"" + url.toUtf8() + "\" } }";
        window.load(qml.constData());
        ASSERT_TRUE(window.window());
        const QString file = dir.filePath(QStringLiteral("code%1.png").arg(size));
        ASSERT_TRUE(window.window()->grabWindow().save(file));
        EXPECT_EQ(decode(file), url) << "size " << size;
        EXPECT_TRUE(window.warnings().isEmpty()) << window.warnings().join('\n').toStdString();
    }
}

} // namespace

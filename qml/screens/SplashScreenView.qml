import QtQuick
import QtQuick.Window
import Norvel

// The logo above the loading animation while the device signs in and the first
// playlist loads.
PageView {
    id: view
    readonly property SplashScreen screen: controller as SplashScreen
    readonly property int pictureWidth: WindowMetrics.isFullScreen(Window.width, Window.height) ? 250 : 200

    Component.onCompleted: view.screen.start()

    Column {
        anchors.centerIn: parent
        spacing: 20
        Image {
            source: "qrc:/assets/images/logo.svg"
            width: view.pictureWidth
            height: width
            sourceSize.width: width
            sourceSize.height: height
        }
        Image {
            source: "qrc:/assets/images/loader.svg"
            width: view.pictureWidth / 3
            height: width
            sourceSize.width: width
            sourceSize.height: height
            anchors.horizontalCenter: parent.horizontalCenter
            RotationAnimator on rotation {
                from: 0; to: 360; duration: 1200; loops: Animation.Infinite
            }
        }
    }
}

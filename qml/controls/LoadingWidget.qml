import QtQuick
import Norvel

// The white spinner: our ring of fading dots, one turn per 1200 ms.
Item {
    implicitWidth: 80
    implicitHeight: 80

    Image {
        anchors.centerIn: parent
        width: 80
        height: 80
        source: "qrc:/assets/images/loader.svg"
        sourceSize: Qt.size(160, 160)
        smooth: true
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1200
            loops: Animation.Infinite
            running: visible
        }
    }
}

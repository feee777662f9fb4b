import QtQuick
import Norvel

// Volume up, a vertical slider of the 0..200 scale, volume down.
Column {
    id: root
    required property PlayerOverlay overlay
    width: 100
    spacing: 6

    PlayerIconButton {
        anchors.horizontalCenter: parent.horizontalCenter
        iconName: "volume_up.svg"
        name: "Volume up"
        onClicked: root.overlay.volumeUp()
    }
    Item {
        id: slider
        anchors.horizontalCenter: parent.horizontalCenter
        width: 30
        height: 160
        readonly property real fraction: Math.min(1, Math.max(0, root.overlay.volume / 200))
        Accessible.role: Accessible.Slider
        Accessible.name: "Volume"
        Rectangle {
            id: groove
            anchors.horizontalCenter: parent.horizontalCenter
            width: 4
            height: parent.height
            radius: 2
            color: AppColors.trackWhite
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: parent.height * slider.fraction
                radius: 2
                color: AppColors.white
            }
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 14
            height: 14
            radius: 7
            color: AppColors.white
            y: (1 - slider.fraction) * (slider.height - height)
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            function apply(y) { root.overlay.setVolumeFraction(1 - Math.min(1, Math.max(0, y / slider.height))) }
            onPressed: mouse => apply(mouse.y)
            onPositionChanged: mouse => { if (pressed) apply(mouse.y) }
        }
    }
    PlayerIconButton {
        anchors.horizontalCenter: parent.horizontalCenter
        iconName: root.overlay.volume > 0 ? "volume_down.svg" : "volume_off.svg"
        name: "Volume down"
        onClicked: root.overlay.volumeDown()
    }
}

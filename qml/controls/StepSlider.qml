import QtQuick
import Norvel

// A slider over whole steps from `from` to `to`, drawn by us: a track, the filled
// part and a round handle; a click or drag sets the nearest step.
Item {
    id: root
    property real from: 0
    property real to: 100
    property real stepSize: 10
    property real value: 0
    property string name: ""
    readonly property real fraction: to > from ? (value - from) / (to - from) : 0

    signal moved(real value)

    implicitWidth: 200
    implicitHeight: 30
    Accessible.role: Accessible.Slider
    Accessible.name: root.name
    Accessible.onIncreaseAction: root.moved(Math.min(root.to, root.value + root.stepSize))
    Accessible.onDecreaseAction: root.moved(Math.max(root.from, root.value - root.stepSize))

    // From the row's start: the right in a mirrored layout.
    function valueAt(x) {
        const fromLeft = Math.max(0, Math.min(1, (x - handle.width / 2) / (width - handle.width)))
        const f = LayoutMirroring.enabled ? 1 - fromLeft : fromLeft
        return from + Math.round(f * (to - from) / stepSize) * stepSize
    }

    Rectangle {
        id: track
        anchors.verticalCenter: parent.verticalCenter
        x: handle.width / 2
        width: parent.width - handle.width
        height: 4
        radius: 2
        color: AppColors.switchOff
        Rectangle {
            anchors.left: parent.left
            width: track.width * root.fraction
            height: parent.height
            radius: 2
            color: AppColors.white
        }
    }
    Rectangle {
        id: handle
        width: 20
        height: 20
        radius: 10
        anchors.verticalCenter: parent.verticalCenter
        x: (LayoutMirroring.enabled ? 1 - root.fraction : root.fraction) * (root.width - width)
        color: AppColors.white
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onPressed: mouse => root.moved(root.valueAt(mouse.x))
        onPositionChanged: mouse => { if (pressed) root.moved(root.valueAt(mouse.x)) }
    }
}

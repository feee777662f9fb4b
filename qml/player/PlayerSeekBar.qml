import QtQuick
import Norvel

// The seek bar: a thin white track that thickens under the pointer; clicking or
// dragging seeks. position and duration in seconds. Time runs from the row's
// start: from the right in a mirrored layout, as the arrow keys seek there.
Item {
    id: root
    property real position: 0
    property real duration: 0
    readonly property real fraction: duration > 0 ? Math.min(1, Math.max(0, (dragging ? dragFraction : position) / duration)) : 0
    property bool dragging: false
    property real dragFraction: 0

    signal seekRequested(real seconds)

    implicitHeight: 36
    Accessible.role: Accessible.Slider
    Accessible.name: "Position"

    Rectangle {
        id: track
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 16; rightMargin: 16 }
        height: area.containsMouse || root.dragging ? 5.6 : 3.2
        Behavior on height { NumberAnimation { duration: 300 } }
        radius: height / 2
        color: AppColors.trackWhite
        Rectangle {
            anchors.left: parent.left
            width: parent.width * root.fraction
            height: parent.height
            radius: parent.radius
            color: AppColors.white
        }
        Rectangle {
            width: area.containsMouse || root.dragging ? 12 : 0
            Behavior on width { NumberAnimation { duration: 150 } }
            height: width
            radius: width / 2
            color: AppColors.white
            x: parent.width * (LayoutMirroring.enabled ? 1 - root.fraction : root.fraction) - width / 2
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        function fractionAt(x) {
            const fromLeft = Math.min(1, Math.max(0, (x - track.x) / Math.max(1, track.width)))
            return LayoutMirroring.enabled ? 1 - fromLeft : fromLeft
        }
        onPressed: mouse => { root.dragging = true; root.dragFraction = fractionAt(mouse.x) * root.duration }
        onPositionChanged: mouse => { if (root.dragging) root.dragFraction = fractionAt(mouse.x) * root.duration }
        onReleased: mouse => {
            root.dragging = false
            if (root.duration > 0)
                root.seekRequested(fractionAt(mouse.x) * root.duration)
        }
    }
}

import QtQuick
import Norvel

// One category of a browser's list: its label and count; selected (solid),
// highlighted or hovered. A movable row reports a long press and the drag after it.
Rectangle {
    id: root
    property string title: ""
    property string label: title
    property string countText: ""
    property bool selected: false
    property bool highlighted: false
    property bool movable: false

    signal clicked()
    signal lifted(point at)
    signal dragMoved(point at)
    signal dropped(point at)
    signal dragCancelled()

    height: 55
    radius: 4
    color: root.selected ? AppColors.currentCard
                         : (root.highlighted || mouse.containsMouse ? AppColors.categoryHover : AppColors.tile)
    border.width: root.selected ? 1.5 : 0
    border.color: AppColors.currentCard

    Accessible.role: Accessible.ListItem
    Accessible.name: root.label
    Accessible.selected: root.selected
    Accessible.onPressAction: root.clicked()

    Text {
        anchors { left: parent.left; right: count.left; verticalCenter: parent.verticalCenter; leftMargin: 15; rightMargin: 20 }
        text: root.label
        elide: Text.ElideRight
        color: AppColors.white
        font: AppFonts.forText(AppFonts.resized(root.selected ? AppFonts.titleLarge : AppFonts.titleMedium, mouse.containsMouse ? 18 : 17), root.label)
        Accessible.ignored: true
    }
    Text {
        id: count
        anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 15 }
        text: root.countText
        color: AppColors.white
        font: AppFonts.resized(AppFonts.titleMedium, mouse.containsMouse ? 18 : 17)
        Accessible.ignored: true
    }
    MouseArea {
        id: mouse
        property bool dragging: false
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        pressAndHoldInterval: 500
        preventStealing: dragging
        onClicked: root.clicked()
        onPressAndHold: mouseEvent => {
            if (!root.movable)
                return
            dragging = true
            root.lifted(Qt.point(mouseEvent.x, mouseEvent.y))
        }
        onPositionChanged: mouseEvent => {
            if (dragging)
                root.dragMoved(Qt.point(mouseEvent.x, mouseEvent.y))
        }
        onReleased: mouseEvent => {
            if (!dragging)
                return
            dragging = false
            root.dropped(Qt.point(mouseEvent.x, mouseEvent.y))
        }
        onCanceled: {
            if (dragging) {
                dragging = false
                root.dragCancelled()
            }
        }
    }
}

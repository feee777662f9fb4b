import QtQuick
import Norvel

// One episode of a season: its picture with the watched part as a red line along
// the bottom, and its title. The selected episode is framed; the keyboard's
// highlight frames it and lights it as the pointer does.
Rectangle {
    id: root
    property string title: ""
    property string icon: ""
    property real progress: 0
    property bool selected: false
    property bool highlighted: false
    readonly property real imageWidth: 140

    signal clicked()

    height: 80
    radius: 4
    color: mouse.containsMouse || root.highlighted ? AppColors.entryHover : AppColors.entryFill
    border.width: root.selected || root.highlighted ? 1.5 : 0
    border.color: AppColors.white

    Accessible.role: Accessible.ListItem
    Accessible.name: root.title
    Accessible.selected: root.selected
    Accessible.onPressAction: root.clicked()

    NetworkImage {
        id: image
        anchors { left: parent.left; top: parent.top; margins: 4 }
        width: root.imageWidth
        height: root.height - 8
        source: root.icon
    }
    Rectangle {
        objectName: "progressBar"
        anchors { left: image.left; bottom: image.bottom }
        width: root.progress * root.imageWidth
        height: 3
        color: AppColors.red
    }
    Text {
        anchors { left: image.right; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 15; rightMargin: 15 }
        text: root.title
        elide: Text.ElideRight
        maximumLineCount: 1
        color: AppColors.white
        font: AppFonts.forText(AppFonts.titleMedium, root.title)
        Accessible.ignored: true
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}

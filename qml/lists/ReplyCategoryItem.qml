import QtQuick
import Norvel

// One category of the catch-up browser: its title and, beside it, how many of its
// channels have an archive; the marked one solid.
Rectangle {
    id: root
    property string title: ""
    property int count: 0
    property bool selected: false

    signal clicked()

    height: 50
    radius: 4
    color: root.selected ? AppColors.currentCard : (mouse.containsMouse ? AppColors.categoryHover : AppColors.tile)
    border.width: root.selected ? 1 : 0
    border.color: AppColors.currentCard

    Accessible.role: Accessible.ListItem
    Accessible.name: root.title
    Accessible.selected: root.selected
    Accessible.onPressAction: root.clicked()

    Row {
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 15; rightMargin: 15 }
        spacing: 20
        Text {
            width: Math.min(implicitWidth, parent.width - countText.width - parent.spacing)
            text: root.title
            elide: Text.ElideRight
            maximumLineCount: 1
            color: AppColors.white
            font: AppFonts.forText(AppFonts.resized(AppFonts.titleMedium, 17), root.title)
            Accessible.ignored: true
        }
        Text {
            id: countText
            text: "(" + root.count + ")"
            color: AppColors.white
            font: AppFonts.resized(AppFonts.titleMedium, 17)
            Accessible.ignored: true
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}

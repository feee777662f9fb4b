import QtQuick
import Norvel

// One day of a catch-up guide: the weekday above the date; the chosen day solid.
Rectangle {
    id: root
    property string weekday: ""
    property string date: ""
    property bool selected: false

    signal clicked()

    height: 60
    radius: 4
    color: root.selected ? AppColors.currentCard : (mouse.containsMouse ? AppColors.categoryHover : AppColors.tile)
    border.width: root.selected ? 1.5 : 0
    border.color: AppColors.white

    Accessible.role: Accessible.ListItem
    Accessible.name: root.weekday + " " + root.date
    Accessible.selected: root.selected
    Accessible.onPressAction: root.clicked()

    Column {
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 15; rightMargin: 15 }
        Text {
            width: parent.width
            text: root.weekday
            elide: Text.ElideRight
            color: AppColors.weekday
            font: AppFonts.bodyMedium
            Accessible.ignored: true
        }
        Text {
            width: parent.width
            text: root.date
            elide: Text.ElideRight
            color: AppColors.white
            font: AppFonts.resized(AppFonts.titleMedium, 15)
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

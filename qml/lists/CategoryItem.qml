import QtQuick
import Norvel

// One category of a browser's list: selected (solid), highlighted or hovered.
Rectangle {
    id: root
    property string title: ""
    property bool selected: false
    property bool highlighted: false

    signal clicked()

    height: 55
    radius: 4
    color: root.selected ? AppColors.currentCard
                         : (root.highlighted || mouse.containsMouse ? AppColors.categoryHover : AppColors.tile)
    border.width: root.selected ? 1.5 : 0
    border.color: AppColors.currentCard

    Accessible.role: Accessible.ListItem
    Accessible.name: root.title
    Accessible.selected: root.selected
    Accessible.onPressAction: root.clicked()

    Text {
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 15; rightMargin: 15 }
        text: root.title
        elide: Text.ElideRight
        color: AppColors.white
        font: AppFonts.resized(root.selected ? AppFonts.titleLarge : AppFonts.titleMedium, mouse.containsMouse ? 18 : 17)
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

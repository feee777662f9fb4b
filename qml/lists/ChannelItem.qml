import QtQuick
import Norvel

// One channel of the live list: its number, logo, archive mark, title and
// favourite mark; the current channel is framed.
Rectangle {
    id: root
    property int number: 0
    property string title: ""
    property string icon: ""
    property bool liked: false
    property bool archive: false
    property bool current: false
    property bool highlighted: false

    signal clicked()

    height: mouse.containsMouse ? 60 : 55
    radius: 4
    color: mouse.containsMouse || root.highlighted ? AppColors.channelHover : AppColors.tile
    border.width: root.current ? 1.5 : 0
    border.color: AppColors.white

    Accessible.role: Accessible.ListItem
    Accessible.name: root.title
    Accessible.selected: root.current
    Accessible.onPressAction: root.clicked()

    Row {
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 15; rightMargin: 15 }
        spacing: 10
        Text {
            width: 40
            text: root.number
            color: AppColors.dim
            font: AppFonts.resized(AppFonts.titleMedium, 17)
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }
        NetworkImage {
            width: 25
            height: 20
            source: root.icon
            fillMode: Image.Stretch
            anchors.verticalCenter: parent.verticalCenter
        }
        AppIcon {
            visible: root.archive
            iconName: "epg.svg"
            height: 17
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            width: parent.width - 150
            text: root.title
            elide: Text.ElideRight
            color: AppColors.white
            font: AppFonts.forText(AppFonts.resized(AppFonts.titleMedium, mouse.containsMouse ? 18 : 17), root.title)
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }
        AppIcon {
            visible: root.liked
            iconName: "liked_on.svg"
            height: 20
            anchors.verticalCenter: parent.verticalCenter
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

import QtQuick
import Norvel

// One choice of the side panel: an amber mark, an optional icon and its label.
Item {
    id: root
    property string title: ""
    property bool checked: false
    property string iconName: ""
    property real iconRotation: 0

    signal clicked()

    width: parent ? parent.width : 260
    height: 40

    Accessible.role: Accessible.RadioButton
    Accessible.name: root.title
    Accessible.checkable: true
    Accessible.checked: root.checked
    Accessible.onPressAction: root.clicked()

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: mouse.containsMouse ? AppColors.entryHover : AppColors.transparent
    }
    Row {
        anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
        spacing: 12
        Rectangle {
            width: 18
            height: 18
            radius: 9
            anchors.verticalCenter: parent.verticalCenter
            color: AppColors.transparent
            border.width: 2
            border.color: root.checked ? AppColors.amber : AppColors.dim
            Rectangle {
                anchors.centerIn: parent
                width: 8
                height: 8
                radius: 4
                color: AppColors.amber
                visible: root.checked
            }
        }
        AppIcon {
            visible: root.iconName !== ""
            iconName: root.iconName
            width: 25
            height: 25
            rotation: root.iconRotation
            color: AppColors.dim
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: root.title
            color: AppColors.white
            font: AppFonts.bodyLarge
            anchors.verticalCenter: parent.verticalCenter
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

import QtQuick
import Norvel

// A settings row: optional image, label, and an on/off switch at the right.
Item {
    id: root
    property string title: ""
    property string iconName: ""
    property bool checked: false
    property bool highlighted: false

    signal toggled(bool on)

    implicitHeight: 60
    Rectangle {
        anchors.fill: parent
        radius: 4
        color: root.highlighted ? AppColors.rowHighlight : AppColors.transparent
    }
    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 15
        AppIcon {
            visible: root.iconName !== ""
            iconName: root.iconName
            height: 30
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: root.title
            color: AppColors.white
            font: AppFonts.resized(AppFonts.bodyLarge, 18)
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    OnOffSwitch {
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        name: root.title
        checked: root.checked
        onToggled: on => root.toggled(on)
    }
}

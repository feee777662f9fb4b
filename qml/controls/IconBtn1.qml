import QtQuick
import Norvel

// A dialog button. The dialog owns the selection: any mouse movement over the
// button reports hovering(true), leaving it hovering(false), and the dialog
// sets selected.
Rectangle {
    id: root
    property string iconName: ""     // "assets/images/lock.svg", optional
    property string title: ""
    property bool selected: false
    property font titleFont: AppFonts.titleSmall

    signal hovering(bool inside)
    signal clicked()

    implicitWidth: row.implicitWidth + 30
    implicitHeight: 50
    color: AppColors.panel
    border.width: 1
    border.color: selected ? AppColors.dim : AppColors.dialogBtnBorder
    radius: 4

    Accessible.role: Accessible.Button
    Accessible.name: root.title
    // The selected button is the one the dialog's keys act on.
    Accessible.focusable: true
    Accessible.focused: root.selected
    Accessible.onPressAction: root.clicked()

    Row {
        id: row
        anchors.centerIn: parent
        spacing: root.iconName !== "" ? 10 : 0
        AppIcon {
            iconName: root.iconName
            visible: root.iconName !== ""
            height: 20
            color: root.selected ? AppColors.white : AppColors.dim
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: root.title
            font: root.titleFont
            color: root.selected ? AppColors.white : AppColors.dim
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onEntered: root.hovering(true)
        onPositionChanged: root.hovering(true)
        onExited: root.hovering(false)
        onClicked: root.clicked()
    }
}

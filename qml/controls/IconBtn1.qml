import QtQuick
import Norvel

// A dialog button. The dialog owns the selection: any mouse movement over the
// button reports hovered(), and the dialog sets selected.
Rectangle {
    id: root
    property string iconPath: ""     // "assets/images/lock.svg", optional
    property string label: ""
    property bool selected: false
    property font labelFont: AppFonts.titleSmall

    signal hovered()
    signal tapped()

    implicitWidth: row.implicitWidth + 30
    implicitHeight: 50
    color: AppColors.panel
    border.width: 1
    border.color: selected ? AppColors.dim : AppColors.dialogBtnBorder
    radius: 4

    Row {
        id: row
        anchors.centerIn: parent
        spacing: root.iconPath !== "" ? 10 : 0
        AppIcon {
            asset: root.iconPath
            visible: root.iconPath !== ""
            height: 20
            color: root.selected ? AppColors.white : AppColors.dim
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: root.label
            font: root.labelFont
            color: root.selected ? AppColors.white : AppColors.dim
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onEntered: root.hovered()
        onPositionChanged: root.hovered()
        onClicked: root.tapped()
    }
}

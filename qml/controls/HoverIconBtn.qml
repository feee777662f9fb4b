import QtQuick
import Norvel

// A mouse button without keyboard focus: an icon and/or a title, or ready-made
// rich text. Hover only changes its own look.
Rectangle {
    id: root
    property string iconName: ""
    property string title: ""
    property string richText: ""
    property real iconHeight: 20
    property color fillColor: AppColors.tile
    property color borderColor: AppColors.transparent
    property color hoverColor: AppColors.white
    property font titleFont: AppFonts.titleSmall
    readonly property bool hovered: mouse.containsMouse

    signal clicked()

    implicitWidth: content.implicitWidth + 30
    implicitHeight: Math.max(content.implicitHeight + 16, 40)
    color: fillColor
    border.width: 1.5
    border.color: hovered ? AppColors.dim : borderColor

    // A holder that shows rich text or only an icon names the button itself.
    Accessible.role: Accessible.Button
    Accessible.name: root.title
    Accessible.onPressAction: root.clicked()

    Row {
        id: content
        anchors.centerIn: parent
        spacing: root.iconName !== "" && root.title !== "" ? 10 : 0
        visible: root.richText === ""

        AppIcon {
            iconName: root.iconName
            visible: root.iconName !== ""
            height: root.iconHeight
            anchors.verticalCenter: parent.verticalCenter
            color: root.hovered ? root.hoverColor : AppColors.dim
        }
        Text {
            text: root.title
            visible: root.title !== ""
            font: root.titleFont
            color: root.hovered ? AppColors.white : AppColors.dim
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }
    }

    Text {
        anchors.centerIn: parent
        visible: root.richText !== ""
        text: root.richText
        textFormat: Text.StyledText
        font: root.titleFont
        color: root.hovered ? AppColors.white : AppColors.dim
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

import QtQuick
import Norvel

// A check row of the choice lists. The list owns highlight and mark; hover
// only changes this row's look.
Rectangle {
    id: root
    property string title: ""
    property bool highlighted: false
    property bool checked: false
    property color checkColor: AppColors.white
    property font titleFont: AppFonts.bodyLarge
    readonly property bool hovered: mouse.containsMouse

    signal clicked()

    implicitWidth: 300
    height: 50
    color: highlighted || hovered ? AppColors.rowHighlight : AppColors.rowFill
    border.width: checked ? 1 : 0
    border.color: checkColor
    radius: 4

    Accessible.role: Accessible.CheckBox
    Accessible.name: root.title
    Accessible.checkable: true
    Accessible.checked: root.checked
    Accessible.onPressAction: root.clicked()
    Accessible.onToggleAction: root.clicked()

    Text {
        anchors.left: parent.left
        anchors.leftMargin: 15
        anchors.right: check.left
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        font: root.titleFont
        color: AppColors.white
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        Accessible.ignored: true
    }
    AppIcon {
        id: check
        iconName: root.checked ? "check_on.svg" : "check_off.svg"
        height: 22
        anchors.right: parent.right
        anchors.rightMargin: 15
        anchors.verticalCenter: parent.verticalCenter
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}

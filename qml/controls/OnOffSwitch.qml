import QtQuick
import Norvel

// An on/off switch for the mouse: white thumb, green track when on.
Item {
    id: root
    property bool checked: false
    property string name: ""

    signal toggled(bool on)

    implicitWidth: 52
    implicitHeight: 30
    Accessible.role: Accessible.CheckBox
    Accessible.name: root.name
    Accessible.checkable: true
    Accessible.checked: root.checked
    Accessible.onPressAction: root.toggled(!root.checked)
    Accessible.onToggleAction: root.toggled(!root.checked)

    Rectangle {
        anchors.centerIn: parent
        width: parent.width
        height: 20
        radius: height / 2
        color: root.checked ? AppColors.switchOn : AppColors.switchOff
    }
    Rectangle {
        width: 26
        height: 26
        radius: 13
        anchors.verticalCenter: parent.verticalCenter
        // On is towards the row's end, the left in a mirrored layout.
        x: root.checked !== LayoutMirroring.enabled ? parent.width - width : 0
        color: AppColors.white
        Behavior on x { NumberAnimation { duration: 120 } }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.toggled(!root.checked)
    }
}

import QtQuick
import Norvel

// An icon the mouse presses on the player's bars: dim white, white under the pointer.
// name is what assistive technology and journeys call it.
Item {
    id: root
    property string iconName: ""
    property string name: ""
    property real size: 40

    signal clicked()

    implicitWidth: size
    implicitHeight: size

    Accessible.role: Accessible.Button
    Accessible.name: root.name
    Accessible.onPressAction: root.clicked()

    AppIcon {
        anchors.centerIn: parent
        height: root.size
        width: root.size
        iconName: root.iconName
        color: mouse.containsMouse ? AppColors.white : AppColors.dim
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        // A double click on a button is two presses, not full screen.
        onDoubleClicked: root.clicked()
        onClicked: root.clicked()
    }
}

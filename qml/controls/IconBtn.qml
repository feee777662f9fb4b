import QtQuick
import Norvel

// The settings tile. The screen owns the selection: hovering reports to it
// (hovering(true) on enter, hovering(false) on exit) and it sets selected.
Item {
    id: root
    property string title: ""
    property string iconName: ""
    property real iconSize: 30
    property font titleFont: AppFonts.titleMedium
    property bool selected: false
    // The icon above the title, centred, for tiles too narrow for both in a row.
    property bool stacked: false

    signal hovering(bool inside)
    signal clicked()

    implicitWidth: 250
    implicitHeight: 80

    Accessible.role: Accessible.Button
    Accessible.name: root.title
    // The selected tile is the one the screen's keys act on.
    Accessible.focusable: true
    Accessible.focused: root.selected
    Accessible.onPressAction: root.clicked()

    Rectangle {
        id: box
        anchors.fill: parent
        anchors.margins: root.selected ? 0 : 3
        Behavior on anchors.margins { NumberAnimation { duration: 100 } }
        radius: 6
        color: AppColors.tile
        border.width: 2
        border.color: root.selected ? AppColors.white : AppColors.transparent

        Grid {
            anchors.centerIn: parent
            columns: root.stacked ? 1 : 2
            spacing: root.stacked ? 12 : 20
            horizontalItemAlignment: Grid.AlignHCenter
            verticalItemAlignment: Grid.AlignVCenter
            AppIcon {
                iconName: root.iconName
                height: root.iconSize + (root.selected ? 5 : 0)
            }
            Text {
                text: root.title
                font: root.titleFont
                color: AppColors.white
                width: root.stacked ? Math.min(implicitWidth, root.width - 20) : implicitWidth
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                Accessible.ignored: true
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onEntered: root.hovering(true)
        onExited: root.hovering(false)
        onClicked: root.clicked()
    }
}

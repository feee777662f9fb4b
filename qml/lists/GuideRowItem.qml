pragma ComponentBehavior: Bound
import QtQuick
import Norvel

// One channel of the guide grid: number, logo and name, then its programmes as cells
// as wide as they last across the window. A row whose guide answer has not come draws
// its cells' area empty; one whose answer holds nothing, one "No information" cell.
Item {
    id: root
    property int number: 0
    property string title: ""
    property string icon: ""
    property var cells: []
    property bool answered: false
    property bool focusedRow: false
    property real focusStart: -1
    property real channelWidth: 300

    signal cellClicked(real start)
    signal cellActivated(real start)

    Rectangle {
        id: channel
        x: LayoutMirroring.enabled ? root.width - root.channelWidth + 4 : 0
        width: root.channelWidth - 4
        height: root.height - 4
        radius: 4
        color: root.focusedRow ? AppColors.channelHover : AppColors.tile
        Accessible.role: Accessible.Button
        Accessible.name: root.title
        Accessible.onPressAction: root.cellActivated(-1)
        Row {
            anchors { fill: parent; leftMargin: 10; rightMargin: 10 }
            spacing: 8
            Text {
                width: 44
                text: root.number
                color: AppColors.dim
                font: AppFonts.titleMedium
                anchors.verticalCenter: parent.verticalCenter
            }
            NetworkImage {
                width: 36
                height: 28
                source: root.icon
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                width: parent.width - 104
                text: root.title
                elide: Text.ElideRight
                color: AppColors.white
                font: AppFonts.forText(AppFonts.titleMedium, root.title)
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        TapHandler {
            onTapped: root.cellClicked(-1)
            onDoubleTapped: root.cellActivated(-1)
        }
    }

    Item {
        id: area
        x: LayoutMirroring.enabled ? 0 : root.channelWidth
        width: root.width - root.channelWidth
        height: root.height

        Repeater {
            model: root.cells
            Rectangle {
                id: cell
                required property var modelData
                readonly property bool focused: root.focusedRow && modelData.start === root.focusStart
                // Time runs from the right in a mirrored layout.
                x: (LayoutMirroring.enabled ? 1 - modelData.x - modelData.width : modelData.x) * area.width
                width: Math.max(modelData.width * area.width - 3, 2)
                height: area.height - 4
                radius: 4
                color: cell.focused ? AppColors.accent : (modelData.onAir ? AppColors.rowHighlight : AppColors.tile)
                border.width: cell.focused ? 2 : 0
                border.color: AppColors.white
                Accessible.role: Accessible.Button
                Accessible.name: modelData.title
                Accessible.onPressAction: root.cellActivated(modelData.start)
                Row {
                    anchors { fill: parent; leftMargin: 8; rightMargin: 8 }
                    spacing: 6
                    AppIcon {
                        visible: cell.modelData.reminded
                        iconName: "bell.svg"
                        height: 16
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    AppIcon {
                        visible: cell.modelData.archive
                        iconName: "epg.svg"
                        height: 14
                        color: AppColors.dim
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        width: parent.width - (cell.modelData.reminded ? 22 : 0) - (cell.modelData.archive ? 20 : 0)
                        text: cell.modelData.title
                        elide: Text.ElideRight
                        color: cell.modelData.past ? AppColors.dim : AppColors.white
                        font: AppFonts.forText(AppFonts.bodyLarge, cell.modelData.title)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                TapHandler {
                    onTapped: root.cellClicked(cell.modelData.start)
                    onDoubleTapped: root.cellActivated(cell.modelData.start)
                }
            }
        }
        Rectangle {
            visible: root.answered && root.cells.length === 0
            width: area.width - 3
            height: area.height - 4
            radius: 4
            color: root.focusedRow ? AppColors.accent : AppColors.tile
            border.width: root.focusedRow ? 2 : 0
            Accessible.role: Accessible.Button
            Accessible.name: Strings.guide_no_information
            Accessible.onPressAction: root.cellActivated(-1)
            border.color: AppColors.white
            Text {
                anchors.centerIn: parent
                text: Strings.guide_no_information
                color: AppColors.dim
                font: AppFonts.bodyLarge
            }
            TapHandler {
                onTapped: root.cellClicked(-1)
                onDoubleTapped: root.cellActivated(-1)
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Norvel

// The notification panel: dragged in from the right edge of the screen (the left
// one in a right-to-left language).
Drawer {
    id: panel
    required property HomeScreen controller
    // The window's end edge: the left one when the layout is mirrored.
    edge: panel.mirrored ? Qt.LeftEdge : Qt.RightEdge
    width: 300
    height: parent ? parent.height : 0
    dragMargin: 24
    background: Rectangle { color: AppColors.notificationPanel }

    Item {
        anchors.fill: parent
        Text {
            id: title
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
            text: Strings.notifications
            color: AppColors.white
            font: AppFonts.titleLarge
        }

        ListView {
            id: list
            anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: clearAll.top; margins: 10 }
            clip: true
            spacing: 6
            model: panel.controller.notifications
            delegate: Rectangle {
                id: entry
                required property var modelData
                required property int index
                objectName: "notificationEntry" + index
                width: ListView.view.width
                height: 64
                radius: 6
                color: area.containsMouse ? AppColors.entryHover : AppColors.entryFill

                function open() {
                    panel.close()
                    panel.controller.openNotification(entry.modelData.id)
                }
                Accessible.role: Accessible.ListItem
                Accessible.name: entry.modelData.title
                Accessible.description: entry.modelData.message
                Accessible.onPressAction: entry.open()

                Column {
                    anchors { fill: parent; margins: 10 }
                    spacing: 6
                    Item {
                        width: parent.width
                        height: entryTitle.height
                        Text {
                            id: entryTitle
                            anchors { left: parent.left; right: date.left; rightMargin: 8 }
                            text: entry.modelData.title
                            elide: Text.ElideRight
                            color: AppColors.white
                            font: AppFonts.resized(AppFonts.titleMedium, 15)
                            Accessible.ignored: true
                        }
                        Text {
                            id: date
                            anchors.right: parent.right
                            text: entry.modelData.date
                            color: AppColors.amber
                            font: AppFonts.bodySmall
                        }
                    }
                    Text {
                        width: parent.width
                        text: entry.modelData.message
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: AppColors.dim
                        font: AppFonts.resized(AppFonts.bodyMedium, 13)
                        Accessible.ignored: true
                    }
                }
                MouseArea {
                    id: area
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: entry.open()
                }
            }
        }

        Text {
            anchors.centerIn: parent
            visible: list.count === 0
            text: Strings.no_notification
            color: AppColors.dim
            font: AppFonts.resized(AppFonts.bodyLarge, 15)
        }

        NormalBtn {
            id: clearAll
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 15 }
            visible: list.count > 0
            height: visible ? 44 : 0
            title: Strings.clear_noti
            onClicked: {
                panel.close()
                panel.controller.readAllNotifications()
            }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import Norvel

// The notification panel: dragged in from the right edge of the screen.
Drawer {
    id: panel
    required property HomeScreen controller
    edge: Qt.RightEdge
    width: 300
    height: parent ? parent.height : 0
    dragMargin: 24
    background: Rectangle { color: "#FA211F2C" }

    contentItem: Item {
        Text {
            id: title
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
            text: Strings.notifications
            color: "white"; font.family: "Roboto"; font.pixelSize: 20; font.weight: Font.Medium
        }

        ListView {
            id: list
            anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: clearAll.top; margins: 10 }
            clip: true
            spacing: 6
            model: panel.controller.notifications
            delegate: Rectangle {
                required property var modelData
                required property int index
                objectName: "notificationEntry" + index
                width: ListView.view.width
                height: 64
                radius: 6
                color: area.containsMouse ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(1, 1, 1, 0.05)
                Column {
                    anchors { fill: parent; margins: 10 }
                    spacing: 6
                    Item {
                        width: parent.width
                        height: entryTitle.height
                        Text {
                            id: entryTitle
                            anchors { left: parent.left; right: date.left; rightMargin: 8 }
                            text: modelData.title
                            elide: Text.ElideRight
                            color: "white"; font.family: "Roboto"; font.pixelSize: 15; font.weight: Font.Medium
                        }
                        Text {
                            id: date
                            anchors.right: parent.right
                            text: modelData.date
                            color: "#FFC107"; font.family: "Roboto"; font.pixelSize: 12
                        }
                    }
                    Text {
                        width: parent.width
                        text: modelData.message
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Qt.rgba(1, 1, 1, 0.7); font.family: "Roboto"; font.pixelSize: 13; font.weight: Font.Light
                    }
                }
                MouseArea {
                    id: area
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        panel.close()
                        panel.controller.openNotification(modelData.id)
                    }
                }
            }
        }

        Text {
            anchors.centerIn: parent
            visible: list.count === 0
            text: Strings.no_notification
            color: Qt.rgba(1, 1, 1, 0.7); font.family: "Roboto"; font.pixelSize: 15
        }

        NormalBtn {
            id: clearAll
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 15 }
            visible: list.count > 0
            height: visible ? 44 : 0
            text: Strings.clear_noti
            onTapped: {
                panel.close()
                panel.controller.readAllNotifications()
            }
        }
    }
}

import QtQuick
import Norvel

// Shown when the app can start neither online nor from its store. Nothing
// below it can be reached, and a click outside does not close it. Keyboard
// users move between the two buttons with the arrows or Tab.
FocusScope {
    id: root

    Keys.onPressed: (event) => event.accepted = true

    Rectangle {
        anchors.fill: parent
        color: AppColors.noConnectBackdrop
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onWheel: (wheel) => wheel.accepted = true
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 30

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "We are currently in the process of updating our server\nand will be back online shortly."
            font: AppFonts.titleLarge
            color: AppColors.white
            horizontalAlignment: Text.AlignHCenter
        }
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "qrc:/assets/images/image_connection.png"
            width: 400
            fillMode: Image.PreserveAspectFit
            opacity: 0.7
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 20
            NormalBtn {
                id: reload
                objectName: "noConnectReload"
                width: 170
                title: Strings.reload.toUpperCase()
                focus: true
                KeyNavigation.right: exit
                KeyNavigation.tab: exit
                onClicked: Dialogs.reload()
            }
            NormalBtn {
                id: exit
                objectName: "noConnectExit"
                width: 170
                title: Strings.exit.toUpperCase()
                KeyNavigation.left: reload
                KeyNavigation.tab: reload
                onClicked: Dialogs.exitApp()
            }
        }
    }
}

import QtQuick
import Norvel

// The frame of the app's alert dialogs: a barrier that a click dismisses and,
// at the top centre, a box with a title bar above the content. The holder
// anchors it over the window and decides what dismissing means.
FocusScope {
    id: root
    property string title: ""
    property real dialogWidth: 400
    property real dialogHeight: 300
    property color bgColor: AppColors.panel
    property real titleHeight: 70
    property font titleFont: AppFonts.resized(AppFonts.titleMedium, 18)
    property real paddingLeft: 15
    property real paddingTop: 30
    property real paddingRight: 15
    property real paddingBottom: 20
    property color barrierColor: AppColors.dialogBarrier
    property bool dismissible: true
    // What the dialog shows, a text a row, for state reports.
    property var rows: []
    readonly property alias box: box
    default property alias content: body.data

    signal dismissed()

    Rectangle {
        anchors.fill: parent
        color: root.barrierColor
        // Modal: nothing below gets clicks, hovers or wheel turns.
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onClicked: if (root.dismissible) root.dismissed()
            onWheel: (wheel) => wheel.accepted = true
        }
    }

    Rectangle {
        id: box
        objectName: "alertBox"
        width: root.dialogWidth
        height: root.dialogHeight
        x: Math.round((root.width - width) / 2)
        y: 40
        color: root.bgColor
        border.width: 2
        border.color: AppColors.border
        radius: 8
        clip: true
        Accessible.role: Accessible.Dialog
        Accessible.name: root.title

        // Clicks on the box are not clicks outside it.
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
        }

        Item {
            id: titleBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: root.titleHeight
            Text {
                anchors.centerIn: parent
                width: parent.width - 30
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: root.title
                font: root.titleFont
                color: AppColors.white
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 2
                color: AppColors.border
            }
        }

        Item {
            id: body
            anchors.fill: parent
            anchors.topMargin: root.titleHeight + 10 + root.paddingTop
            anchors.leftMargin: root.paddingLeft
            anchors.rightMargin: root.paddingRight
            anchors.bottomMargin: root.paddingBottom
        }
    }
}

import QtQuick
import Norvel

// The player's question ("Stop Video Playback?", "Resume"): our logo and the title,
// the message, and "Yes" and "Cancel" at the bottom's end (the left, mirrored, in a
// right-to-left language), over a dark barrier.
// Drawn from its controller (Dialogs.yesNo), which owns the keys like the plain
// question's: arrows choose the button, Enter presses it, Escape cancels.
FocusScope {
    id: root
    property var dialog: null

    focus: true
    Keys.onPressed: (event) => {
        if (root.dialog)
            root.dialog.handleKey(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
        event.accepted = true
    }

    Rectangle {
        anchors.fill: parent
        color: AppColors.dialogBarrier
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onClicked: if (root.dialog) root.dialog.onClickBtn(0)
            onWheel: (wheel) => wheel.accepted = true
        }
    }

    Rectangle {
        id: box
        objectName: "playerAlertBox"
        width: 450
        height: 250
        anchors.centerIn: parent
        color: AppColors.panel
        border.width: 1.5
        border.color: AppColors.border
        radius: 8
        Accessible.role: Accessible.Dialog
        Accessible.name: root.dialog ? root.dialog.title : ""
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
        }

        Row {
            id: header
            anchors { left: parent.left; top: parent.top; margins: 15 }
            spacing: 12
            Image {
                width: 50
                height: 50
                source: "qrc:/assets/images/logo.svg"
                sourceSize.width: 100
                fillMode: Image.PreserveAspectFit
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.dialog ? root.dialog.title : ""
                color: AppColors.white
                font: AppFonts.titleLarge
            }
        }
        Rectangle {
            id: divider
            anchors { left: parent.left; right: parent.right; top: header.bottom; topMargin: 10 }
            height: 1
            color: AppColors.border
        }
        Text {
            anchors { left: parent.left; right: parent.right; top: divider.bottom; bottom: buttons.top; margins: 10 }
            text: root.dialog ? root.dialog.message : ""
            color: AppColors.dim
            font: AppFonts.bodyLarge
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        Row {
            id: buttons
            anchors { right: parent.right; bottom: parent.bottom; margins: 15 }
            spacing: 15
            HoverIconBtn {
                objectName: "playerAlertYes"
                title: root.dialog ? root.dialog.yesTitle : ""
                borderColor: root.dialog !== null && root.dialog.selected === 1 ? AppColors.white : AppColors.transparent
                onHoveredChanged: if (hovered && root.dialog) root.dialog.onSelectBtn(1)
                onClicked: if (root.dialog) root.dialog.onClickBtn(1)
            }
            HoverIconBtn {
                objectName: "playerAlertCancel"
                title: Strings.cancel
                borderColor: root.dialog !== null && root.dialog.selected === 0 ? AppColors.white : AppColors.transparent
                onHoveredChanged: if (hovered && root.dialog) root.dialog.onSelectBtn(0)
                onClicked: if (root.dialog) root.dialog.onClickBtn(0)
            }
        }
    }
}

import QtQuick
import Norvel

// The parental PIN prompt, drawn from its controller (Dialogs.pin): "PARENTAL
// CONTROL", the PIN field, the wrong-entry line, "OK" and "Cancel". The field has
// the keys; Enter checks, Escape cancels, a click outside cancels.
FocusScope {
    id: root
    property PinCodeWidget dialog: null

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
            acceptedButtons: Qt.AllButtons
            onClicked: if (root.dialog) root.dialog.cancel()
            onWheel: (wheel) => wheel.accepted = true
        }
    }

    Rectangle {
        id: box
        objectName: "pinBox"
        width: 400
        height: 350
        anchors.centerIn: parent
        color: AppColors.panel
        border.width: 1.5
        border.color: AppColors.border
        radius: 8
        Accessible.role: Accessible.Dialog
        Accessible.name: title.text
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        Text {
            id: title
            objectName: "pinTitle"
            anchors { top: parent.top; horizontalCenter: parent.horizontalCenter; topMargin: 30 }
            text: Strings.parent_control.toUpperCase()
            color: AppColors.white
            font: AppFonts.titleLarge
        }
        LockInputWidget {
            id: field
            objectName: "pinField"
            anchors { left: parent.left; right: parent.right; top: title.bottom; margins: 30 }
            height: 50
            cornerRadius: 25
            valid: true
            // The scope's focus child: the dialog layer focuses the view once it has noted
            // where the keys were, so they go back there when the prompt closes.
            focus: true
            text: root.dialog ? root.dialog.text : ""
            onTextEdited: if (root.dialog) root.dialog.text = text
            onSubmitted: {
                const dialog = root.dialog
                if (!dialog)
                    return
                dialog.checkPin()
                // A wrong PIN leaves the prompt open: the field takes the keys again. A right
                // one closed it, and the keys belong to whatever the dialog layer gave them.
                if (Dialogs.pin === dialog)
                    field.forceActiveFocus()
            }
        }
        Text {
            objectName: "pinWrongLine"
            anchors { left: field.left; right: field.right; top: field.bottom; topMargin: 5 }
            text: root.dialog ? root.dialog.message : ""
            wrapMode: Text.WordWrap
            color: AppColors.red
            font: AppFonts.bodySmall
            horizontalAlignment: Text.AlignHCenter
        }
        Row {
            anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: 30 }
            spacing: 30
            NormalBtn {
                objectName: "pinOk"
                width: 150
                height: 45
                cornerRadius: 30
                title: Strings.ok
                onClicked: if (root.dialog) root.dialog.checkPin()
            }
            NormalBtn {
                objectName: "pinCancel"
                width: 150
                height: 45
                cornerRadius: 30
                title: Strings.cancel
                onClicked: if (root.dialog) root.dialog.cancel()
            }
        }
    }
}

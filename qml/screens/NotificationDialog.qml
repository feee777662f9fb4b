import QtQuick
import Norvel

// One notification: its message, scrollable and selectable, and an OK button;
// the update offer has a download or store button instead.
AlertDialog {
    id: dialog
    objectName: "notificationDialog"
    required property HomeScreen controller
    property bool isUpdateOffer: false
    property string notificationId
    property string message
    anchors.fill: parent
    visible: false
    dialogWidth: 500
    dialogHeight: 450
    rows: [message]

    function show(id, title, text, updateOffer) {
        notificationId = id
        isUpdateOffer = updateOffer
        dialog.title = title
        message = text
        visible = true
        forceActiveFocus()
    }
    onDismissed: visible = false
    Keys.onPressed: event => {
        const key = KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat)
        if (key === PhysicalKey.Escape) {
            event.accepted = true
            visible = false
        } else if (key === PhysicalKey.Enter) {
            event.accepted = true
            button.clicked()
        }
    }

    Flickable {
        id: body
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: button.top; bottomMargin: 30 }
        contentHeight: messageText.height
        clip: true
        TextEdit {
            id: messageText
            width: body.width
            text: dialog.message
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            color: AppColors.white
            font: AppFonts.bodyLarge
        }
    }

    Connections {
        target: dialog.controller
        function onNotificationDialogCloseRequested() { dialog.visible = false }
    }

    NormalBtn {
        id: button
        objectName: "notificationButton"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        width: dialog.isUpdateOffer ? 350 : 150
        height: 44
        title: !dialog.isUpdateOffer ? Strings.ok.toUpperCase()
              : dialog.controller.isStoreBuild ? Strings.update_from_store : Strings.download_exe_file
        onClicked: {
            if (!dialog.isUpdateOffer)
                dialog.visible = false
            else if (dialog.controller.isStoreBuild)
                dialog.controller.openStorePage()
            else
                dialog.controller.downloadUpdate()
        }
    }
}

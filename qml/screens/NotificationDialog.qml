import QtQuick
import QtQuick.Controls.Basic
import Norvel

// One notification: its message, scrollable and selectable, and an OK button.
AlertDialog {
    id: dialog
    property bool isStoreBuild: false
    property string notificationId
    property string message
    anchors.fill: parent
    visible: false
    dialogWidth: 500
    dialogHeight: 450

    function show(id, title, text) {
        notificationId = id
        dialog.title = title
        message = text
        visible = true
        forceActiveFocus()
    }
    onDismissed: visible = false
    Keys.onPressed: event => {
        const key = KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat)
        if (key === PhysicalKey.Escape || key === PhysicalKey.Enter) {
            event.accepted = true
            visible = false
        }
    }

    Flickable {
        id: body
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: okButton.top; bottomMargin: 30 }
        contentHeight: messageText.height
        clip: true
        TextEdit {
            id: messageText
            width: body.width
            text: dialog.message
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            color: "white"
            font: AppFonts.bodyLarge
        }
    }

    NormalBtn {
        id: okButton
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        width: 150
        height: 44
        text: Strings.ok.toUpperCase()
        onTapped: dialog.visible = false
    }
}

import QtQuick
import Norvel

// A playlist that could not be loaded: why, the address that was asked, and
// "Change Playlist" and "Retry", drawn from its controller (Dialogs.loadFailure),
// which owns the keys as the yes/no question does: arrows choose, Enter presses,
// Escape (and a click outside) changes the playlist.
AlertDialog {
    id: root
    property var dialog: null

    focus: true
    title: root.dialog ? root.dialog.title : ""
    dialogWidth: 640
    dialogHeight: 290
    titleHeight: 60
    paddingLeft: 30; paddingRight: 30; paddingTop: 10; paddingBottom: 20
    rows: root.dialog ? [root.dialog.message, root.dialog.address] : []
    onDismissed: if (root.dialog) root.dialog.onClickBtn(0)
    Keys.onPressed: (event) => {
        if (root.dialog)
            root.dialog.handleKey(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
        // Modal: no key reaches what lies below.
        event.accepted = true
    }

    Text {
        id: reason
        objectName: "loadFailureReason"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        text: root.dialog ? root.dialog.message : ""
        font: AppFonts.reweighted(AppFonts.bodyLarge, AppFonts.fontWeightBold)
        color: AppColors.white
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
    }
    Text {
        objectName: "loadFailureAddress"
        anchors { left: parent.left; right: parent.right; top: reason.bottom; topMargin: 16 }
        visible: text !== ""
        text: root.dialog ? root.dialog.address : ""
        font: AppFonts.bodyLarge
        color: AppColors.dim
        // One line, a long address cut in the middle: its server and its file stay.
        elide: Text.ElideMiddle
        horizontalAlignment: Text.AlignHCenter
    }

    Row {
        id: buttons
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 56
        spacing: 10
        readonly property real half: (width - spacing) / 2

        IconBtn1 {
            objectName: "loadFailureChange"
            width: buttons.half
            height: buttons.height
            iconName: "playlists.svg"
            title: root.dialog ? root.dialog.noTitle : ""
            selected: root.dialog !== null && root.dialog.selected === 0
            onHovering: inside => { if (inside && root.dialog) root.dialog.onSelectBtn(0) }
            onClicked: if (root.dialog) root.dialog.onClickBtn(0)
        }
        IconBtn1 {
            objectName: "loadFailureRetry"
            width: buttons.half
            height: buttons.height
            iconName: "refresh.svg"
            title: root.dialog ? root.dialog.yesTitle : ""
            selected: root.dialog !== null && root.dialog.selected === 1
            onHovering: inside => { if (inside && root.dialog) root.dialog.onSelectBtn(1) }
            onClicked: if (root.dialog) root.dialog.onClickBtn(1)
        }
    }
}

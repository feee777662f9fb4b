pragma ComponentBehavior: Bound
import QtQuick
import Norvel

// The parental PIN change: three labelled PIN fields (red when the last check marked
// them), the last message, "OK" and "Cancel". The content decides which of the five
// has the keys; this view only follows it.
FocusScope {
    id: root
    property SettingLockWidget content: null
    readonly property var focusables: [current, fresh, confirm, ok, cancel]

    focus: true
    Keys.onPressed: (event) => root.forward(event)

    function forward(event) {
        if (root.content)
            event.accepted = root.content.handleKeyboard(
                KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
    }
    function follow() {
        if (root.content)
            root.focusables[root.content.focused].forceActiveFocus()
    }
    Connections {
        target: root.content
        function onFocusedChanged() { root.follow() }
    }
    // The keys start in the field the content names, once the view is laid out.
    onContentChanged: Qt.callLater(root.follow) // qmllint disable type

    component PinRow: Row {
        id: pinRow
        property string label: ""
        property string text: ""
        property bool invalid: false
        readonly property Item field: input
        signal edited(string text)
        signal keyPressed(var event)
        signal focusTaken()
        width: parent.width
        height: 45
        spacing: 10
        Text {
            width: (pinRow.width - pinRow.spacing) * 3 / 8
            height: pinRow.height
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            text: pinRow.label + ":"
            color: AppColors.white
            font: AppFonts.titleMedium
            elide: Text.ElideLeft
        }
        LockInputWidget {
            id: input
            objectName: pinRow.objectName + "Field"
            width: (pinRow.width - pinRow.spacing) * 5 / 8
            height: pinRow.height
            cornerRadius: 30
            valid: !pinRow.invalid
            text: pinRow.text
            onTextEdited: pinRow.edited(text)
            Accessible.name: pinRow.label
            Keys.onPressed: (event) => pinRow.keyPressed(event)
            onActiveFocusChanged: if (activeFocus) pinRow.focusTaken()
        }
    }

    Column {
        id: rows
        anchors { left: parent.left; right: parent.right; top: parent.top }
        spacing: 20
        PinRow {
            id: currentRow
            objectName: "lockCurrent"
            label: Strings.current_password
            invalid: root.content !== null && root.content.currentInvalid
            onKeyPressed: (event) => root.forward(event)
            onFocusTaken: if (root.content) root.content.focused = SettingLockWidget.CurrentField
            text: root.content ? root.content.currentText : ""
            onEdited: (text) => { if (root.content) root.content.currentText = text }
        }
        PinRow {
            id: newRow
            objectName: "lockNew"
            label: Strings.net_pass
            invalid: root.content !== null && root.content.newInvalid
            onKeyPressed: (event) => root.forward(event)
            onFocusTaken: if (root.content) root.content.focused = SettingLockWidget.NewField
            text: root.content ? root.content.newText : ""
            onEdited: (text) => { if (root.content) root.content.newText = text }
        }
        PinRow {
            id: confirmRow
            objectName: "lockConfirm"
            label: Strings.confirm_password
            invalid: root.content !== null && root.content.confirmInvalid
            onKeyPressed: (event) => root.forward(event)
            onFocusTaken: if (root.content) root.content.focused = SettingLockWidget.ConfirmField
            text: root.content ? root.content.confirmText : ""
            onEdited: (text) => { if (root.content) root.content.confirmText = text }
        }
        Text {
            objectName: "lockMessage"
            width: parent.width
            horizontalAlignment: Text.AlignRight
            text: root.content ? root.content.message : ""
            color: AppColors.red
            font: AppFonts.bodySmall
        }
    }
    readonly property Item current: currentRow.field
    readonly property Item fresh: newRow.field
    readonly property Item confirm: confirmRow.field

    Row {
        anchors { right: parent.right; bottom: parent.bottom }
        spacing: 30
        NormalBtn {
            id: ok
            objectName: "lockOk"
            width: 150
            height: 45
            cornerRadius: 30
            title: Strings.ok
            onClicked: if (root.content) root.content.changeLockCode()
            onActiveFocusChanged: if (activeFocus && root.content) root.content.focused = SettingLockWidget.OkButton
        }
        NormalBtn {
            id: cancel
            width: 150
            height: 45
            cornerRadius: 30
            title: Strings.cancel
            onClicked: if (root.content) root.content.cancel()
            onActiveFocusChanged: if (activeFocus && root.content) root.content.focused = SettingLockWidget.CancelButton
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import Norvel

// A text field with its title above. edited(text) follows every change; Enter
// ends the edit. keyFilter(event), when set, sees every key first and returns
// true for the keys it used (a form's moves between its fields).
Column {
    id: root
    property alias text: field.text
    property alias field: field
    property string title: ""
    property string hint: ""
    // What a screen reader calls the field; the title, else the hint.
    property string accessibleName: root.title !== "" ? root.title : root.hint
    property bool valid: true
    property var keyFilter: null

    signal edited(string text)
    // The field took the keyboard focus (a click, or the view gave it).
    signal focused()

    spacing: 8

    Text {
        text: root.title
        visible: root.title !== ""
        font: AppFonts.titleSmall
        color: AppColors.white
    }
    TextField {
        id: field
        width: root.width
        height: 40
        leftPadding: 20
        rightPadding: 20
        font: AppFonts.reweighted(AppFonts.bodyLarge, AppFonts.fontWeightBold)
        color: AppColors.black
        placeholderText: root.hint
        placeholderTextColor: AppColors.blackHint
        selectByMouse: true
        Accessible.name: root.accessibleName
        Accessible.focusable: true
        Accessible.onPressAction: field.forceActiveFocus()
        background: Rectangle {
            radius: 30
            color: AppColors.white
            border.width: root.valid ? 0 : 1
            border.color: AppColors.red
        }
        Keys.onPressed: event => { if (root.keyFilter) event.accepted = root.keyFilter(event) }
        onTextChanged: root.edited(text)
        onActiveFocusChanged: if (activeFocus) root.focused()
        onAccepted: focus = false
    }
}

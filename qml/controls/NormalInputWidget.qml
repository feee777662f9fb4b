import QtQuick
import QtQuick.Controls.Basic
import Norvel

// A text field with its title above. edited(text) follows every change; Enter
// ends the edit.
Column {
    id: root
    property alias text: field.text
    property alias field: field
    property string title: ""
    property string hint: ""
    property bool valid: true

    signal edited(string text)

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
        Accessible.name: root.title !== "" ? root.title : root.hint
        Accessible.focusable: true
        Accessible.onPressAction: field.forceActiveFocus()
        background: Rectangle {
            radius: 30
            color: AppColors.white
            border.width: root.valid ? 0 : 1
            border.color: AppColors.red
        }
        onTextChanged: root.edited(text)
        onAccepted: focus = false
    }
}

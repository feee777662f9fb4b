import QtQuick
import QtQuick.Controls.Basic
import Norvel

// A labelled text field. edited(text) follows every change; Enter ends the edit.
Column {
    id: root
    property alias text: field.text
    property alias field: field
    property string label: ""
    property string hint: ""
    property bool valid: true

    signal edited(string text)

    spacing: 8

    Text {
        text: root.label
        visible: root.label !== ""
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
        color: AppColors.inputText
        placeholderText: root.hint
        placeholderTextColor: AppColors.inputHint
        selectByMouse: true
        background: Rectangle {
            radius: 30
            color: AppColors.inputFill
            border.width: root.valid ? 0 : 1
            border.color: AppColors.error
        }
        onTextChanged: root.edited(text)
        onAccepted: focus = false
    }
}

import QtQuick
import QtQuick.Controls.Basic
import Norvel

// The four-digit PIN field. Enter ends the edit and hands over the text.
TextField {
    id: root
    property bool valid: true
    property real cornerRadius: 8

    signal submitted(string text)

    implicitWidth: 240
    implicitHeight: 50
    maximumLength: 4
    inputMethodHints: Qt.ImhDigitsOnly
    echoMode: TextInput.Password
    passwordCharacter: "•"
    placeholderText: "****"
    placeholderTextColor: AppColors.dim
    Accessible.name: Strings.password
    Accessible.focusable: true
    Accessible.onPressAction: root.forceActiveFocus()
    horizontalAlignment: TextInput.AlignHCenter
    verticalAlignment: TextInput.AlignVCenter
    color: AppColors.white
    font: Qt.font({ family: AppFonts.family, weight: AppFonts.fontWeightMedium, pixelSize: 20, letterSpacing: 20 })
    background: Rectangle {
        radius: root.cornerRadius
        color: AppColors.lockFill
        border.width: 2
        border.color: root.valid ? AppColors.white : AppColors.red
    }
    onAccepted: {
        focus = false
        root.submitted(text)
    }
}

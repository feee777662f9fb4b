import QtQuick
import Norvel

// The current toast (Dialogs.toasts): a stadium in the middle of the window.
// It takes no input.
Item {
    id: root
    property string text: Dialogs.toasts.current
    property real toastWidth: 300
    property real bottomPadding: height / 2 - 30

    Rectangle {
        objectName: "toastBox"
        visible: root.text !== ""
        width: root.toastWidth
        height: label.implicitHeight + 30
        radius: height / 2
        color: AppColors.toastFill
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.bottomPadding

        Text {
            id: label
            objectName: "toastText"
            anchors.centerIn: parent
            width: parent.width - 30
            text: root.text
            font: AppFonts.bodyLarge
            color: AppColors.white
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}

import QtQuick
import Norvel

// The current toast (Dialogs.toasts): a stadium in the middle of the window. Only its
// action's button takes input (Enter reaches it through the toasts' key filter).
Item {
    id: root
    property string text: Dialogs.toasts.current
    property string actionTitle: Dialogs.toasts.actionTitle
    property real toastWidth: actionTitle === "" ? 300 : 460
    property real bottomPadding: height / 2 - 30

    Rectangle {
        objectName: "toastBox"
        visible: root.text !== ""
        width: root.toastWidth
        height: Math.max(label.implicitHeight, action.visible ? action.height : 0) + 30
        radius: height / 2
        color: AppColors.toastFill
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.bottomPadding

        Text {
            id: label
            objectName: "toastText"
            anchors.verticalCenter: parent.verticalCenter
            x: 15
            width: parent.width - 30 - (action.visible ? action.width + 10 : 0)
            text: root.text
            font: AppFonts.bodyLarge
            color: AppColors.white
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        NormalBtn {
            id: action
            objectName: "toastAction"
            visible: root.actionTitle !== ""
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: height / 2
            // Lit: Enter runs it.
            highlighted: true
            title: root.actionTitle
            onClicked: Dialogs.toasts.act()
        }
    }
}

import QtQuick
import Norvel

// The yes/no question, drawn from its controller (Dialogs.yesNo). Keys and
// clicks go to the controller; hovering a button selects it.
FocusScope {
    id: root
    property var dialog: null

    focus: true
    Keys.onPressed: (event) => {
        if (root.dialog)
            root.dialog.handleKey(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
        // Modal: no key reaches what lies below.
        event.accepted = true
    }

    Rectangle {
        anchors.fill: parent
        color: AppColors.yesNoBarrier
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onClicked: if (root.dialog) root.dialog.onClickBtn(0)
            onWheel: (wheel) => wheel.accepted = true
        }
    }

    Rectangle {
        id: box
        width: 600
        height: 250
        anchors.centerIn: parent
        color: AppColors.panel
        radius: 8
        Accessible.role: Accessible.Dialog
        Accessible.name: root.dialog ? root.dialog.message : ""
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
        }

        Column {
            width: 600
            spacing: 10

            Item {
                width: 600
                height: 170
                Text {
                    objectName: "yesNoMessage"
                    anchors.fill: parent
                    anchors.margins: 20
                    text: root.dialog ? root.dialog.message : ""
                    font: AppFonts.reweighted(AppFonts.bodyLarge, AppFonts.fontWeightExtraBold)
                    color: AppColors.dim
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
            Row {
                id: buttons
                width: 600
                height: 60
                spacing: 10
                readonly property real part: (width - spacing) / 5

                IconBtn1 {
                    objectName: "yesNoCancel"
                    width: buttons.part * 2
                    height: buttons.height
                    title: Strings.cancel
                    selected: root.dialog !== null && root.dialog.selected === 0
                    onHovering: inside => { if (inside && root.dialog) root.dialog.onSelectBtn(0) }
                    onClicked: if (root.dialog) root.dialog.onClickBtn(0)
                }
                IconBtn1 {
                    objectName: "yesNoYes"
                    width: buttons.part * 3
                    height: buttons.height
                    title: root.dialog ? root.dialog.yesTitle : ""
                    iconName: root.dialog ? root.dialog.yesIcon : ""
                    selected: root.dialog !== null && root.dialog.selected === 1
                    onHovering: inside => { if (inside && root.dialog) root.dialog.onSelectBtn(1) }
                    onClicked: if (root.dialog) root.dialog.onClickBtn(1)
                }
            }
        }
    }
}

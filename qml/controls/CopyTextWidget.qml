import QtQuick
import Norvel

// A right-aligned text with a copy icon; the icon puts the text on the
// clipboard and shows toastText when there is one.
Row {
    id: root
    property string text: ""
    property string toastText: ""
    property real leadingWidth: 0
    property font textFont: AppFonts.bodyMedium

    spacing: 8

    Item {
        width: root.leadingWidth
        height: 1
    }
    Text {
        width: Math.max(0, root.width - root.leadingWidth - copy.width - 2 * root.spacing)
        text: root.text
        font: root.textFont
        color: AppColors.white
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideLeft
        anchors.verticalCenter: parent.verticalCenter
    }
    AppIcon {
        id: copy
        asset: "copy.svg"
        height: 15
        color: copyMouse.containsMouse ? AppColors.white : AppColors.dim
        anchors.verticalCenter: parent.verticalCenter
        MouseArea {
            id: copyMouse
            anchors.fill: parent
            anchors.margins: -4
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: Clipboard.copy(root.text, root.toastText)
        }
    }
}

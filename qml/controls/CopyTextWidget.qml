import QtQuick
import Norvel

// A right-aligned text with a copy icon; the icon puts the title on the
// clipboard and shows toastText when there is one.
Row {
    id: root
    property string title: ""
    property string toastText: ""
    property real leadingWidth: 0
    property font titleFont: AppFonts.bodyMedium

    spacing: 8

    Item {
        width: root.leadingWidth
        height: 1
    }
    Text {
        width: Math.max(0, root.width - root.leadingWidth - copy.width - 2 * root.spacing)
        text: root.title
        font: root.titleFont
        color: AppColors.white
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideLeft
        anchors.verticalCenter: parent.verticalCenter
    }
    AppIcon {
        id: copy
        iconName: "copy.svg"
        height: 15
        color: copyMouse.containsMouse ? AppColors.white : AppColors.dim
        anchors.verticalCenter: parent.verticalCenter
        // The catalogue has no word for it.
        Accessible.role: Accessible.Button
        Accessible.name: "Copy"
        Accessible.description: root.title
        Accessible.onPressAction: copy.copyTitle()
        function copyTitle() { Clipboard.copy(root.title, root.toastText) }
        MouseArea {
            id: copyMouse
            anchors.fill: parent
            anchors.margins: -4
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: copy.copyTitle()
        }
    }
}

import QtQuick
import Norvel

// One episode of a season: its picture with the watched part as a red line along
// the bottom, its title, and at its end the other player's button while the row is
// lit or that button is highlighted. The selected episode is framed; the keyboard's
// highlight frames it and lights it as the pointer does.
Rectangle {
    id: root
    property string title: ""
    property string icon: ""
    property real progress: 0
    property bool selected: false
    property bool highlighted: false
    // The keyboard's highlight is on the other player's button.
    property bool actionHighlighted: false
    readonly property real imageWidth: 140
    readonly property bool lit: mouse.containsMouse || action.hovered || root.highlighted || root.actionHighlighted

    signal clicked()
    signal actionClicked()

    height: 80
    radius: 4
    color: root.lit ? AppColors.entryHover : AppColors.entryFill
    border.width: root.selected || root.highlighted ? 1.5 : 0
    border.color: AppColors.white

    Accessible.role: Accessible.ListItem
    Accessible.name: root.title
    Accessible.selected: root.selected
    Accessible.onPressAction: root.clicked()

    NetworkImage {
        id: image
        anchors { left: parent.left; top: parent.top; margins: 4 }
        width: root.imageWidth
        height: root.height - 8
        source: root.icon
    }
    Rectangle {
        objectName: "progressBar"
        anchors { left: image.left; bottom: image.bottom }
        width: root.progress * root.imageWidth
        height: 3
        color: AppColors.red
    }
    Text {
        anchors { left: image.right; right: action.visible ? action.left : parent.right; verticalCenter: parent.verticalCenter; leftMargin: 15; rightMargin: 15 }
        text: root.title
        elide: Text.ElideRight
        maximumLineCount: 1
        color: AppColors.white
        font: AppFonts.forText(AppFonts.titleMedium, root.title)
        Accessible.ignored: true
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
    // Above the row's own mouse area, so that it takes its clicks.
    HighlightBtn {
        id: action
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        height: 40
        visible: root.lit
        iconName: "other_player.svg"
        title: Strings.other_player
        highlighted: root.actionHighlighted
        onClicked: root.actionClicked()
    }
}

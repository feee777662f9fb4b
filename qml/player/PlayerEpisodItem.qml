import QtQuick
import Norvel

// One episode card of the strip: its picture with the title bar under it; the
// current card is framed, and the card under the pointer grows.
Item {
    id: root
    property string title: ""
    property string icon: ""
    property bool current: false
    property bool large: false
    readonly property real cardWidth: large ? 200 : 180
    readonly property real cardHeight: large ? 180 : 110

    signal clicked()

    width: cardWidth + 10
    height: cardHeight + 10

    Accessible.role: Accessible.ListItem
    Accessible.name: root.title
    Accessible.selected: root.current
    Accessible.onPressAction: root.clicked()

    Rectangle {
        anchors.fill: parent
        anchors.margins: mouse.containsMouse ? 0 : 5
        color: AppColors.black
        clip: true

        NetworkImage {
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: titleBar.top }
            source: root.icon
        }
        Rectangle {
            id: titleBar
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: root.large ? 60 : 50
            color: AppColors.episodeTitleFill
            Text {
                anchors.fill: parent
                anchors.margins: 4
                text: root.title
                color: AppColors.white
                font: AppFonts.forText(AppFonts.titleSmall, root.title)
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.ignored: true
            }
        }
        // The current card's frame, over the picture.
        Rectangle {
            anchors.fill: parent
            color: AppColors.transparent
            border.width: root.current ? 1 : 0
            border.color: AppColors.currentCard
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}

import QtQuick
import Norvel

// One poster of the movies or series grid: the picture, the title on a bar at the
// bottom, the watched part of a movie as a red line, the rating and favourite
// badges. The selected cell has an accent frame and title bar.
Item {
    id: root
    property string title: ""
    property string icon: ""
    property string rating: ""
    property bool liked: false
    property real progress: 0
    property bool selected: false
    property bool large: false

    signal hovered()
    signal clicked()

    Accessible.role: Accessible.ListItem
    Accessible.name: root.title
    Accessible.selected: root.selected
    Accessible.onPressAction: root.clicked()

    Rectangle {
        id: card
        anchors.fill: parent
        anchors.margins: root.large ? 5 : 4
        radius: root.large ? 10 : 6
        color: AppColors.tile
        clip: true

        NetworkImage {
            anchors.fill: parent
            source: root.icon
            sourceSize.width: Math.round(width)
            sourceSize.height: Math.round(height)
        }
        LikedWatchdWidget {
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
            rating: root.rating
            liked: root.liked
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: root.large ? 60 : 55
            color: root.selected ? AppColors.currentCard : AppColors.playerBar
            Text {
                anchors { fill: parent; leftMargin: 8; rightMargin: 8 }
                text: root.title
                color: AppColors.white
                font: AppFonts.forText(AppFonts.resized(AppFonts.titleSmall, 15), root.title)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Rectangle {
                visible: root.progress > 0
                anchors { left: parent.left; bottom: parent.bottom }
                width: parent.width * Math.min(1, root.progress)
                height: 5
                color: AppColors.red
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppColors.transparent
            border.width: root.selected ? 3 : 0
            border.color: AppColors.currentCard
        }
    }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        // Only a pointer that moves selects: a cell appearing under a still one does not.
        onPositionChanged: root.hovered()
        onClicked: root.clicked()
    }
}

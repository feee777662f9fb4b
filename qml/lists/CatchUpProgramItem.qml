import QtQuick
import Norvel

// One programme of a catch-up day: its start, then the title line (the "Live" mark
// or the archive mark, as its row says) above the description. The keys' programme
// is framed.
Rectangle {
    id: root
    property string time: ""
    property string title: ""
    property string description: ""
    property string mark: ""         // "live", "archive" or none
    property bool highlighted: false

    signal clicked()

    height: content.implicitHeight + 20
    radius: 4
    color: mouse.containsMouse ? AppColors.categoryHover : AppColors.tile
    border.width: root.highlighted ? 1.5 : 0
    border.color: AppColors.white

    Accessible.role: Accessible.ListItem
    Accessible.name: root.time + " " + root.title
    Accessible.selected: root.highlighted
    Accessible.onPressAction: root.clicked()

    Row {
        id: content
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 10; rightMargin: 10 }
        spacing: 15
        Text {
            id: start
            text: root.time
            color: AppColors.white
            font: AppFonts.resized(AppFonts.titleMedium, 15)
            Accessible.ignored: true
        }
        Column {
            width: content.width - start.width - content.spacing
            spacing: 4
            Row {
                width: parent.width
                spacing: 8
                LiveMarkWidget {
                    id: live
                    visible: root.mark === "live"
                    anchors.verticalCenter: parent.verticalCenter
                }
                Image {
                    id: archiveMark
                    visible: root.mark === "archive"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 17
                    height: 17
                    source: "qrc:/assets/images/epg.svg"
                    sourceSize.width: 34
                    sourceSize.height: 34
                }
                Text {
                    width: parent.width - (live.visible ? live.width + 8 : 0) - (archiveMark.visible ? 25 : 0)
                    text: root.title
                    elide: Text.ElideRight
                    color: AppColors.white
                    font: AppFonts.forText(AppFonts.resized(AppFonts.titleMedium, 17), root.title)
                    Accessible.ignored: true
                }
            }
            Text {
                width: parent.width
                visible: text !== ""
                text: root.description
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppColors.dim
                font: AppFonts.bodyMedium
                Accessible.ignored: true
            }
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

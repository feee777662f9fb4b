import QtQuick
import Norvel

// A channel's logo and name, and under them the programme on air and the next one.
Column {
    id: root
    required property PlayerOverlay overlay
    spacing: 10

    Row {
        spacing: 10
        Rectangle {
            width: 50
            height: 50
            radius: 4
            clip: true
            color: AppColors.transparent
            NetworkImage {
                anchors.fill: parent
                source: root.overlay.channelIcon
                fillMode: Image.PreserveAspectFit
            }
        }
        Text {
            width: root.width - 60
            anchors.verticalCenter: parent.verticalCenter
            text: root.overlay.title
            color: AppColors.white
            font: AppFonts.headlineMedium
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
    Item {
        width: root.width
        height: 24
        Row {
            spacing: 5
            anchors.verticalCenter: parent.verticalCenter
            LiveMarkWidget { visible: root.overlay.currentProgrammeOnAir }
            Text {
                visible: root.overlay.currentProgrammeOnAir && text !== ""
                text: root.overlay.videoSizeText
                color: AppColors.white
                font: AppFonts.resized(AppFonts.bodyLarge, 17)
            }
            Text {
                width: Math.min(implicitWidth, root.width / 2 - 50)
                text: root.overlay.currentProgrammeText
                color: AppColors.white
                font: AppFonts.resized(AppFonts.bodyLarge, 17)
                elide: Text.ElideRight
            }
        }
        Row {
            spacing: 5
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            Text {
                width: Math.min(implicitWidth, root.width / 2 - 50)
                text: root.overlay.nextProgrammeText
                color: AppColors.dim
                font: AppFonts.resized(AppFonts.bodyLarge, 17)
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideRight
            }
            LiveMarkWidget { visible: root.overlay.currentProgrammeOnAir && root.overlay.nextProgrammeText !== "" }
        }
    }
}

import QtQuick
import Norvel

// A channel's logo and name, and under them the programme on air and the next one.
Column {
    id: root
    required property PlayerOverlay overlay
    readonly property PlayerProgrammeLine programme: overlay.programme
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
            font: AppFonts.forText(AppFonts.headlineMedium, root.overlay.title)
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
            LiveMarkWidget { visible: root.programme.currentOnAir }
            Text {
                visible: root.programme.currentOnAir && text !== ""
                text: root.programme.videoSizeText
                color: AppColors.white
                font: AppFonts.resized(AppFonts.bodyLarge, 17)
            }
            Text {
                width: Math.min(implicitWidth, root.width / 2 - 50)
                text: root.programme.currentText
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
                text: root.programme.nextText
                color: AppColors.dim
                font: AppFonts.resized(AppFonts.bodyLarge, 17)
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideRight
            }
            LiveMarkWidget { visible: root.programme.currentOnAir && root.programme.nextText !== "" }
        }
    }
}

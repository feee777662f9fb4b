import QtQuick
import Norvel

// The live indicator: a 3-pixel line, white up to the programme's progress, and
// under it the programme's start and stop times when a programme is on air.
Column {
    id: root
    required property PlayerProgrammeLine programme
    readonly property bool withProgramme: programme.indicator === PlayerProgrammeLine.LiveProgress
    spacing: 4

    Row {
        spacing: 5
        visible: !root.withProgramme
        LiveMarkWidget {}
        Text {
            text: root.programme.videoSizeText
            visible: text !== ""
            color: AppColors.white
            font: AppFonts.bodyMedium
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    Rectangle {
        width: root.width
        height: 3
        color: root.withProgramme ? AppColors.trackWhite : AppColors.white
        Rectangle {
            visible: root.withProgramme
            anchors.left: parent.left
            width: parent.width * root.programme.progress
            height: parent.height
            color: AppColors.white
        }
    }
    Item {
        visible: root.withProgramme
        width: root.width
        height: startText.height
        Text {
            id: startText
            text: root.programme.startText
            color: AppColors.white
            font: AppFonts.resized(AppFonts.bodyLarge, 20)
        }
        Text {
            anchors.right: parent.right
            text: root.programme.stopText
            color: AppColors.white
            font: AppFonts.resized(AppFonts.bodyLarge, 20)
        }
    }
}

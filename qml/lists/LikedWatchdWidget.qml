import QtQuick
import Norvel

// The badges on a poster: the rating with one decimal at the left and, for a
// favourite, a red heart in a round box at the right.
Item {
    id: root
    property string rating: ""
    property bool liked: false

    height: 28

    Rectangle {
        width: ratingText.implicitWidth + 12
        height: root.height
        radius: 4
        color: AppColors.playerShade
        Text {
            id: ratingText
            anchors.centerIn: parent
            text: { const value = Number(root.rating); return (isNaN(value) ? 0 : value).toFixed(1) }
            color: AppColors.white
            font: AppFonts.resized(AppFonts.titleSmall, 13)
        }
    }
    Rectangle {
        visible: root.liked
        anchors.right: parent.right
        width: root.height
        height: root.height
        radius: width / 2
        color: AppColors.playerShade
        AppIcon {
            anchors.centerIn: parent
            iconName: "liked_on.svg"
            height: 16
            color: AppColors.red
        }
    }
}

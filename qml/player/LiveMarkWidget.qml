import QtQuick
import Norvel

// The small red "Live" box.
Rectangle {
    implicitWidth: label.implicitWidth + 10
    implicitHeight: label.implicitHeight + 4
    radius: 6
    color: AppColors.liveMark
    Text {
        id: label
        anchors.centerIn: parent
        text: "Live"
        color: AppColors.white
        font: AppFonts.titleSmall
    }
}

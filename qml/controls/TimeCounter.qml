import QtQuick
import Norvel

// The clock: time above date when large, the time alone when small. Redrawn
// every 10 seconds; the timer goes with the item.
Column {
    id: root
    property bool large: false
    property date now: new Date()

    spacing: 4
    // Back in view (after the settings, say): redrawn at once, in the format chosen meanwhile.
    onVisibleChanged: if (visible) root.now = new Date()

    Timer {
        interval: 10000
        repeat: true
        running: true
        onTriggered: root.now = new Date()
    }

    Text {
        text: ClockFormat.timeText(root.now)
        font: AppFonts.resized(AppFonts.titleMedium, root.large ? 35 : 18)
        color: root.large ? AppColors.dim : AppColors.white
        anchors.horizontalCenter: parent.horizontalCenter
    }
    Text {
        visible: root.large
        text: ClockFormat.dateText(root.now)
        font: AppFonts.resized(AppFonts.bodyLarge, 20)
        color: AppColors.white
        anchors.horizontalCenter: parent.horizontalCenter
    }
}

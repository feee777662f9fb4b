import QtQuick
import Norvel

// One guide line: start - stop, and the title; the programme on air in orange.
Row {
    id: root
    property string time: ""
    property string title: ""
    property bool current: false
    spacing: 20
    Text {
        id: timeText
        text: root.time
        color: root.current ? AppColors.currentCard : AppColors.white
        font: AppFonts.resized(AppFonts.titleSmall, 17)
    }
    Text {
        // The rest of the line, on whichever side the row starts.
        width: Math.max(0, (root.parent ? root.parent.width : 400) - timeText.width - root.spacing)
        text: root.title
        elide: Text.ElideRight
        color: root.current ? AppColors.currentCard : AppColors.white
        font: AppFonts.forText(AppFonts.resized(AppFonts.titleSmall, 17), root.title)
    }
}

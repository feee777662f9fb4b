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
        text: root.time
        color: root.current ? AppColors.currentCard : AppColors.white
        font: AppFonts.resized(AppFonts.titleSmall, 17)
    }
    Text {
        width: Math.max(0, (root.parent ? root.parent.width : 400) - x)
        text: root.title
        elide: Text.ElideRight
        color: root.current ? AppColors.currentCard : AppColors.white
        font: AppFonts.forText(AppFonts.resized(AppFonts.titleSmall, 17), root.title)
    }
}

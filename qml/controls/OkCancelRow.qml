import QtQuick
import Norvel

// The closing buttons of a settings dialog: "OK" and "Cancel", 30 apart. highlighted:
// the one the keys are on (0 "OK", 1 "Cancel"), -1 for none.
Row {
    id: root
    property int highlighted: -1
    signal ok()
    signal cancel()

    spacing: 30
    HoverIconBtn {
        width: 150
        height: 45
        radius: 4
        title: Strings.ok
        borderColor: root.highlighted === 0 ? AppColors.white : AppColors.transparent
        onClicked: root.ok()
    }
    HoverIconBtn {
        width: 150
        height: 45
        radius: 4
        title: Strings.cancel
        borderColor: root.highlighted === 1 ? AppColors.white : AppColors.transparent
        onClicked: root.cancel()
    }
}

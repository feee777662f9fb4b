import QtQuick
import Norvel

// The closing buttons of a settings dialog: "OK" and "Cancel", 30 apart.
Row {
    id: root
    signal ok()
    signal cancel()

    spacing: 30
    HoverIconBtn {
        width: 150
        height: 45
        radius: 4
        title: Strings.ok // qmllint disable type
        onClicked: root.ok()
    }
    HoverIconBtn {
        width: 150
        height: 45
        radius: 4
        title: Strings.cancel // qmllint disable type
        onClicked: root.cancel()
    }
}

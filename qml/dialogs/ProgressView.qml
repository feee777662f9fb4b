import QtQuick
import Norvel

// The spinner over everything; a click outside it dismisses it.
FocusScope {
    id: root
    focus: true
    Keys.onPressed: (event) => event.accepted = true

    Rectangle {
        anchors.fill: parent
        color: AppColors.blackHint
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onClicked: Dialogs.closeProgressing()
            onWheel: (wheel) => wheel.accepted = true
        }
    }
    LoadingWidget {
        anchors.centerIn: parent
    }
}

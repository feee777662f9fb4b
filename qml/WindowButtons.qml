import QtQuick
import QtQuick.Window
import Norvel

// Minimise, maximise or restore, close.
Row {
    id: buttons
    required property Window window
    readonly property bool maximised: window.visibility === Window.Maximized

    function toggleMaximised() {
        if (maximised)
            window.showNormal()
        else
            window.showMaximized()
    }

    // Their names are not in the string catalogue: the desktop's own words.
    component WindowButton: Rectangle {
        id: button
        property string iconName
        property string title
        property color hoverColor
        property color pressColor
        signal clicked
        width: 46
        height: parent.height
        color: area.pressed ? pressColor : area.containsMouse ? hoverColor : AppColors.transparent
        Accessible.role: Accessible.Button
        Accessible.name: button.title
        Accessible.onPressAction: button.clicked()
        AppIcon {
            anchors.centerIn: parent
            iconName: button.iconName
            height: 16
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            onClicked: button.clicked()
        }
    }

    WindowButton {
        objectName: "minimiseButton"
        iconName: "win_minimise.svg"
        title: "Minimise"
        hoverColor: AppColors.blueAccent; pressColor: AppColors.blue
        onClicked: buttons.window.showMinimized()
    }
    WindowButton {
        objectName: "maximiseButton"
        iconName: buttons.maximised ? "win_restore.svg" : "win_maximise.svg"
        title: buttons.maximised ? "Restore" : "Maximise"
        hoverColor: AppColors.blueAccent; pressColor: AppColors.blue
        onClicked: buttons.toggleMaximised()
    }
    WindowButton {
        objectName: "closeButton"
        iconName: "win_close.svg"
        title: "Close"
        hoverColor: AppColors.redAccent; pressColor: AppColors.red
        onClicked: Qt.quit()
    }
}

import QtQuick
import QtQuick.Window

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

    component WindowButton: Rectangle {
        id: button
        property string icon
        property color hoverColor
        property color pressColor
        signal clicked
        width: 46
        height: parent.height
        color: area.pressed ? pressColor : area.containsMouse ? hoverColor : "transparent"
        Image {
            anchors.centerIn: parent
            source: button.icon
            sourceSize: Qt.size(16, 16)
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
        icon: "qrc:/assets/images/win_minimise.svg"
        hoverColor: "#448AFF"; pressColor: "#2196F3"
        onClicked: buttons.window.showMinimized()
    }
    WindowButton {
        objectName: "maximiseButton"
        icon: buttons.maximised ? "qrc:/assets/images/win_restore.svg" : "qrc:/assets/images/win_maximise.svg"
        hoverColor: "#448AFF"; pressColor: "#2196F3"
        onClicked: buttons.toggleMaximised()
    }
    WindowButton {
        icon: "qrc:/assets/images/win_close.svg"
        hoverColor: "#FF5252"; pressColor: "#F44336"
        onClicked: Qt.quit()
    }
}

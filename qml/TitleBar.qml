import QtQuick
import QtQuick.Window
import Norvel

// The 50-pixel bar of the frameless window: logo and name (the drag area) and
// the window buttons.
Rectangle {
    id: bar
    objectName: "titleBar"
    required property Window window
    height: 50
    color: AppColors.titleBar
    // Whether the pointer is on the bar: a page that shows the bar only with its own
    // controls keeps it while the pointer is here.
    readonly property bool hovered: hover.hovered

    HoverHandler {
        id: hover
    }

    MouseArea {
        id: dragArea
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; right: buttons.left }
        property point pressedAt
        property bool manual: false
        onPressed: mouse => {
            // The window manager moves the window when it can; without one we move it ourselves.
            manual = !bar.window.startSystemMove()
            pressedAt = Qt.point(mouse.x, mouse.y)
        }
        onPositionChanged: mouse => {
            if (manual && pressed) {
                bar.window.x += mouse.x - pressedAt.x
                bar.window.y += mouse.y - pressedAt.y
            }
        }
        onDoubleClicked: buttons.toggleMaximised()

        Row {
            anchors { left: parent.left; leftMargin: 15; verticalCenter: parent.verticalCenter }
            spacing: 10
            Image {
                source: "qrc:/assets/images/logo.svg"
                sourceSize.width: 30
                sourceSize.height: 30
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: "Norvel IPTV Pro"
                color: AppColors.white
                font: AppFonts.resized(AppFonts.titleSmall, 12)
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    WindowButtons {
        id: buttons
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        window: bar.window
    }
}

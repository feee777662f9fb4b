import QtQuick
import Norvel

// The frame of every page on the navigation stack. Main.qml hands it the page's
// name, its arguments and its controller, made for the page and owned by the frame;
// journeys report on the controller.
PageFrame {
    property string pageName
    property var pageArguments: ({})
    property bool showTitleBar: true
    // The title bar is drawn over the page's top instead of above it (a picture that
    // should not move when the bar comes and goes); the window sets how much it covers.
    property bool titleBarOverPage: false
    property real titleBarInset: 0
    property bool titleBarHovered: false
    focus: true
}

import QtQuick

// The frame of every page on the navigation stack. Main.qml hands it the page's
// name and arguments; the page sets its controller, which journeys report on.
FocusScope {
    property string pageName
    property var pageArguments: ({})
    property QtObject controller: null
    property bool showTitleBar: true
    focus: true
}

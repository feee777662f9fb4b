import QtQuick
import Norvel

// One column of the catch-up browser: a list with room around its rows and, for the
// middle column, lines on both sides.
Item {
    id: root
    property alias model: listView.model
    property alias delegate: listView.delegate
    property alias list: listView
    property bool lines: false

    Rectangle {
        visible: root.lines
        width: 2
        height: parent.height
        color: AppColors.paneLine
    }
    ListView {
        id: listView
        anchors { fill: parent; leftMargin: 10; rightMargin: 10 }
        clip: true
        spacing: 7
    }
    Rectangle {
        visible: root.lines
        anchors.right: parent.right
        width: 2
        height: parent.height
        color: AppColors.paneLine
    }
}

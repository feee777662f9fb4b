import QtQuick
import Norvel

// A section that is not built yet: its name and the way back.
FocusScope {
    id: view
    property string screenName
    readonly property bool showTitleBar: true
    focus: true

    Keys.onPressed: event => {
        if (KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat) === PhysicalKey.Escape) {
            event.accepted = true
            Navigation.pop()
        }
    }

    HeaderView {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: view.screenName.replace(/Screen$/, "").replace(/([a-z])([A-Z])/g, "$1 $2")
        onBack: Navigation.pop()
    }

    Text {
        anchors.centerIn: parent
        text: view.screenName
        color: Qt.rgba(1, 1, 1, 0.7)
        font.family: "Roboto"
        font.pixelSize: 22
    }
}

import QtQuick
import QtQuick.Controls.Basic
import Norvel

// The search box of the browsers. It opens with the filter already in force
// and sends every edit; kind "episode" filters the open series' episodes,
// anything else the catalogue. The holder sets the width.
Rectangle {
    id: root
    property string kind: ""
    property bool compact: false
    property alias field: field
    property alias text: field.text
    // The filter in force as the screen knows it: cleared or changed elsewhere (a way
    // back that clears the search), the box follows unless the user is typing in it.
    property string filter: ""
    // The holder takes the keys back by keys: Down or Enter into the results, Escape
    // back to where they came from (leaveRequested); otherwise they stay in the box.
    property bool leavesByKeys: false
    signal leaveRequested(bool intoResults)
    onFilterChanged: {
        if (!field.activeFocus && field.text !== filter)
            field.text = filter
    }

    implicitWidth: 300
    height: 40
    radius: 20
    color: AppColors.searchFill
    border.width: 1.5
    border.color: AppColors.searchBorder

    function send(text) { SearchBridge.search(root.kind, text) }

    Component.onCompleted: field.text = SearchBridge.searchText(root.kind)

    Item {
        id: leading
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.leftMargin: root.compact ? 2 : 0
        width: root.compact ? 36 : 30
    }
    Item {
        id: trailing
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.rightMargin: 6
        width: 30
    }

    AppIcon {
        iconName: "search.svg"
        height: 18
        color: AppColors.dim
        anchors.centerIn: root.compact ? leading : trailing
    }
    AppIcon {
        id: clear
        objectName: "searchClear"
        iconName: "clear.svg"
        height: 16
        visible: field.text !== ""
        color: clearMouse.containsMouse ? AppColors.white : AppColors.dim
        anchors.centerIn: root.compact ? trailing : leading
        function clearText() {
            field.clear()
            root.send("")
        }
        // The catalogue has no word for it.
        Accessible.role: Accessible.Button
        Accessible.name: "Clear search"
        Accessible.onPressAction: clear.clearText()
        MouseArea {
            id: clearMouse
            anchors.fill: parent
            anchors.margins: -6
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: clear.clearText()
        }
    }

    TextField {
        id: field
        objectName: "searchField"
        anchors.left: leading.right
        anchors.right: trailing.left
        anchors.verticalCenter: parent.verticalCenter
        leftPadding: 4
        rightPadding: 4
        color: AppColors.white
        font: AppFonts.bodyLarge
        placeholderText: Strings.search
        placeholderTextColor: AppColors.dim
        selectByMouse: true
        background: null
        Accessible.name: Strings.search
        Accessible.searchEdit: true
        Accessible.focusable: true
        Accessible.onPressAction: field.forceActiveFocus()
        onTextEdited: root.send(text)
        onAccepted: focus = false
        Keys.onPressed: event => {
            if (!root.leavesByKeys)
                return
            if (event.key === Qt.Key_Down || event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                root.leaveRequested(true)
            else if (event.key === Qt.Key_Escape)
                root.leaveRequested(false)
            else
                return
            event.accepted = true
        }
    }
}

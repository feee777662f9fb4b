pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Norvel

// The settings: twelve tiles in four columns, each opening the dialog of one group
// of settings, and the device's MAC address and key at the bottom.
PageView {
    id: view
    readonly property SettingScreen screen: controller as SettingScreen
    readonly property bool large: WindowMetrics.isFullScreen(Window.width, Window.height)

    Connections {
        target: view.screen
        function onFocusRequested(index) { (tiles.itemAt(index) as Item)?.forceActiveFocus() }
        function onFocusCleared() { view.forceActiveFocus() }
    }

    Keys.onPressed: event => {
        event.accepted = view.screen.handleKeyboard(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
    }
    Component.onCompleted: {
        view.forceActiveFocus()
        Qt.callLater(() => view.screen.afterFirstLayout()) // qmllint disable type
    }

    HeaderView {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        topSpacing: 20
        leftSpacing: 30
        title: Strings.settings
        onBack: view.screen.close()
    }

    Grid {
        id: grid
        anchors.centerIn: parent
        columns: 4
        spacing: view.large ? 20 : 15
        Repeater {
            id: tiles
            model: view.screen.tiles
            IconBtn {
                id: tile
                required property var modelData
                required property int index
                width: view.large ? 250 : 200
                height: view.large ? 150 : 120
                // Follows a language change without making the tiles anew (the focus stays).
                title: Strings[tile.modelData.titleKey] // qmllint disable type
                iconName: tile.modelData.image
                iconSize: tile.index === 0 || tile.index === 2 ? 29 : 27
                stacked: true
                titleFont: AppFonts.reweighted(AppFonts.resized(AppFonts.bodyMedium, view.large ? 20 : 18), AppFonts.fontWeightMedium)
                selected: view.screen.current === tile.index
                onActiveFocusChanged: view.screen.tileFocusChanged(tile.index, tile.activeFocus)
                onHovering: inside => inside ? view.screen.hoverTile(tile.index) : view.screen.unhoverTile(tile.index)
                onClicked: view.screen.activate(tile.index)
            }
        }
    }

    Row {
        anchors { left: parent.left; bottom: parent.bottom; leftMargin: 30; bottomMargin: 30 }
        spacing: 50
        Text {
            textFormat: Text.StyledText
            text: Strings.mac_address + " : <font color=\"" + AppColors.deviceValue + "\">" + view.screen.macAddress + "</font>"
            color: AppColors.white
            font: AppFonts.bodyLarge
        }
        Text {
            textFormat: Text.StyledText
            text: Strings.device_key + " : <font color=\"" + AppColors.deviceValue + "\">" + view.screen.deviceKey + "</font>"
            color: AppColors.white
            font: AppFonts.bodyLarge
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Norvel

// The hub: nine tiles, the clock, the current playlist with its expiry, the
// version, and the notification panel that slides in from the right edge.
PageView {
    id: view
    readonly property HomeScreen screen: controller as HomeScreen
    readonly property bool large: WindowMetrics.isFullScreen(Window.width, Window.height)
    readonly property int sideMargin: large ? 50 : 30

    Connections {
        target: view.screen
        function onFocusRequested(index) { tiles.itemAt(index).forceActiveFocus() }
        function onFocusCleared() { view.forceActiveFocus() }
        function onAccountDialogRequested() { accountDialog.open() }
        function onNotificationDialogRequested(id, title, message, isUpdateOffer) {
            notificationDialog.show(id, title, message, isUpdateOffer)
        }
    }

    Keys.onPressed: event => {
        event.accepted = view.screen.handleKeyboard(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
    }

    // Top row: logo and clock.
    Item {
        id: topRow
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: view.sideMargin; rightMargin: view.sideMargin; topMargin: 10 }
        height: view.large ? 110 : 90
        Image {
            anchors.left: parent.left
            source: "qrc:/assets/images/wordmark_logo.svg"
            width: view.large ? 150 * 1.6 : 120 * 1.6
            height: width * 160 / 600
            sourceSize.width: width
            sourceSize.height: height
            anchors.verticalCenter: parent.verticalCenter
        }
        TimeCounter {
            anchors.centerIn: parent
            large: true
        }
    }

    // The tiles: an area three times as wide as high, in four columns.
    Item {
        id: tileArea
        readonly property real availableWidth: parent.width - 2 * view.sideMargin
        readonly property real availableHeight: parent.height - topRow.height - bottomRow.height - 50
        width: Math.min(availableWidth, availableHeight * 3)
        height: width / 3
        anchors.centerIn: parent
        anchors.verticalCenterOffset: (topRow.height - bottomRow.height) / 2
        readonly property real gap: 14
        readonly property int columns: 4
        readonly property real column: (width - (columns - 1) * gap) / columns

        // A column's tiles share its height; the columns run from the right in a
        // mirrored layout.
        function rectOf(tile) {
            const tileHeight = (height - (tile.slots - 1) * gap) / tile.slots
            const place = LayoutMirroring.enabled ? columns - 1 - tile.column : tile.column
            return Qt.rect(place * (column + gap), tile.slot * (tileHeight + gap), column, tileHeight)
        }

        Repeater {
            id: tiles
            model: view.screen.tiles
            HomeIconBtn {
                required property var modelData
                readonly property rect area: tileArea.rectOf(modelData)
                x: area.x; y: area.y; width: area.width; height: area.height
                title: Strings[modelData.labelKey]
                iconName: modelData.icon
                size: modelData.size
                controller: view.screen
                large: view.large
            }
        }
    }

    // Bottom row: current playlist and expiry, version.
    Item {
        id: bottomRow
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: view.sideMargin; rightMargin: view.sideMargin; bottomMargin: 20 }
        height: 50
        Column {
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            spacing: 4
            Text {
                anchors.left: parent.left
                text: Strings.current_playlist + " : " + view.screen.playlistName
                color: AppColors.white
                font: AppFonts.bodyLarge
            }
            Text {
                anchors.left: parent.left
                text: Strings.current_expired + " : " + view.screen.expiryText
                color: AppColors.dim
                font: AppFonts.bodyMedium
            }
        }
        Text {
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            text: "v" + view.screen.appVersion
            color: AppColors.dim
            font: AppFonts.bodyMedium
        }
    }

    NotiListWidget {
        id: notifications
        controller: view.screen
        // The drawer belongs to the window: only while home shows may its edge open it.
        interactive: view.visible
    }

    AccountDialog {
        id: accountDialog
        macAddress: view.screen.macAddress
        deviceKey: view.screen.deviceKey
    }

    NotificationDialog {
        id: notificationDialog
        controller: view.screen
    }
}

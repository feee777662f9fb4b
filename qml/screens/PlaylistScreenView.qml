pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Norvel

// The device's playlists as tiles beside what the web portal needs (its address,
// MAC address, device key and a QR code of the page), the action dialog of a tile
// and the add and edit form. Draws its controller (PlaylistScreen) and forwards
// keys, hovers and clicks.
PageView {
    id: view
    readonly property PlaylistScreen screen: controller as PlaylistScreen
    readonly property bool large: WindowMetrics.isFullScreen(Window.width, Window.height)

    Connections {
        target: view.screen
        function onFocusRequested(index) {
            const tile = tiles.itemAt(index)
            if (tile)
                tile.forceActiveFocus()
        }
        function onFormChanged() {
            if (!view.screen.form)
                view.forceActiveFocus()
        }
    }

    Keys.onPressed: event => {
        event.accepted = view.screen.handleKeyboard(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
    }

    // Left pane: header, tiles and the notice; five sevenths of the width.
    Item {
        id: leftPane
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: parent.width * 5 / 7

        HeaderView {
            id: header
            anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 20; topMargin: 20 }
            title: Strings.change_playlist
            onBack: view.screen.back()
        }

        Flickable {
            id: gridArea
            anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: notice.top; margins: 30 }
            contentHeight: grid.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Grid {
                id: grid
                width: gridArea.width
                columns: 3
                spacing: 15
                Repeater {
                    id: tiles
                    model: view.screen.tiles
                    PlaylistItem {
                        width: (grid.width - 2 * grid.spacing) / 3
                        controller: view.screen
                        large: view.large
                        onActiveFocusChanged: if (activeFocus) {
                            const top = y - gridArea.contentY
                            if (top < 0 || top + height > gridArea.height)
                                gridArea.contentY = Math.max(0, Math.min(y, grid.height - gridArea.height))
                        }
                    }
                }
            }
        }

        Column {
            id: notice
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 30 }
            spacing: 10
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: Strings.notification_title
                color: AppColors.white
                font: AppFonts.titleLarge
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                lineHeight: 1.5
                text: Strings.notification_body
                color: AppColors.dim
                font: AppFonts.bodyMedium
            }
        }
    }

    // Right pane: how to manage the playlists on the web portal.
    Item {
        id: rightPane
        anchors { left: leftPane.right; right: parent.right; top: parent.top; bottom: parent.bottom }

        Rectangle {
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom; topMargin: 20; bottomMargin: 20 }
            width: 1
            color: AppColors.paneLine
        }

        FontMetrics {
            id: valueMetrics
            font: AppFonts.resized(AppFonts.bodyLarge, 17)
        }

        Column {
            anchors.centerIn: parent
            width: parent.width - 40
            spacing: view.large ? 14 : 8

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: Strings.to_add_manage
                color: AppColors.portalText
                font: AppFonts.resized(AppFonts.bodyLarge, 17)
            }
            Text {
                id: portalLink
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideMiddle
                text: view.screen.portalPage
                color: linkMouse.containsMouse ? AppColors.white : AppColors.dim
                font.family: AppFonts.bodyLarge.family
                font.pixelSize: AppFonts.bodyLarge.pixelSize
                font.underline: true
                Accessible.role: Accessible.Link
                Accessible.name: view.screen.portalPage
                Accessible.onPressAction: view.screen.openPortal()
                MouseArea {
                    id: linkMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: view.screen.openPortal()
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: Strings.mac_address
                color: AppColors.white
                font: AppFonts.resized(AppFonts.titleMedium, 20)
            }
            CopyTextWidget {
                anchors.horizontalCenter: parent.horizontalCenter
                // As wide as the value and its icon: the row stays centred.
                width: Math.min(parent.width, valueMetrics.advanceWidth(view.screen.macAddress) + 40)
                title: view.screen.macAddress
                titleFont: valueMetrics.font
                toastText: "Copied MAC address"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: Strings.device_key
                color: AppColors.white
                font: AppFonts.resized(AppFonts.titleMedium, 20)
            }
            CopyTextWidget {
                anchors.horizontalCenter: parent.horizontalCenter
                // As wide as the value and its icon: the row stays centred.
                width: Math.min(parent.width, valueMetrics.advanceWidth(view.screen.deviceKey) + 40)
                title: view.screen.deviceKey
                titleFont: valueMetrics.font
                toastText: "Copied Device Key"
            }
            QRCodeView {
                objectName: "portalCode"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, view.large ? 180 : 150)
                height: width
                text: view.screen.portalPlaylistUrl
                Accessible.role: Accessible.Graphic
                Accessible.name: Strings.scan_code
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: Strings.scan_code
                color: AppColors.white
                font: AppFonts.resized(AppFonts.bodyLarge, 18)
            }
        }
    }

    // The actions on a tile.
    AlertDialog {
        id: actionDialog
        anchors.fill: parent
        visible: view.screen.actions.length > 0
        title: view.screen.selected >= 0 && view.screen.selected < view.screen.tiles.length - 1 ? view.screen.tiles[view.screen.selected].name : ""
        dialogWidth: 300
        dialogHeight: 300
        titleHeight: 50
        paddingTop: 10
        rows: view.screen.actions
        onDismissed: view.screen.closeActions()

        Column {
            anchors.fill: parent
            spacing: 12
            Repeater {
                model: view.screen.actions
                HoverIconBtn {
                    required property int index
                    required property string modelData
                    width: parent.width
                    height: 50
                    radius: 6
                    iconName: ["connect.svg", "edit.svg", "delete.svg"][index]
                    title: modelData
                    borderColor: view.screen.highlightedAction === index ? AppColors.white : AppColors.transparent
                    onClicked: view.screen.chooseAction(index)
                }
            }
        }
    }

    // The add and edit form, made for each opening with its controller.
    Loader {
        id: formLoader
        anchors.fill: parent
        Connections {
            target: view.screen
            function onFormChanged() {
                if (view.screen.form)
                    formLoader.setSource("EditPlaylistScreenView.qml", { form: view.screen.form })
                else
                    formLoader.source = ""
            }
        }
        // The element the form's controller names takes the keys.
        onLoaded: (item as EditPlaylistScreenView).focusElement()
    }

    // Connecting: the spinner over everything.
    Rectangle {
        anchors.fill: parent
        visible: view.screen.loading
        color: AppColors.blackHint
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
        }
        LoadingWidget {
            anchors.centerIn: parent
        }
    }
}

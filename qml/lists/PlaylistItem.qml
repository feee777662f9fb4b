import QtQuick
import Norvel

// One tile of the playlist screen: a playlist (name, its URL or "Protected", the
// "Connected" badge and a white frame for the connected one) or the add tile. The
// controller owns selection and focus.
Item {
    id: tile
    required property int index
    required property var modelData
    required property PlaylistScreen controller
    property bool large: false
    readonly property bool selected: controller.selected === index
    readonly property bool isAdd: modelData.add
    readonly property string title: isAdd ? Strings.add_playlist : modelData.name

    objectName: "playlistTile" + index
    height: large ? 140 : 120
    activeFocusOnTab: false
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.focusable: true
    // Under the form, which has a button of the same name, the tiles are out of reach.
    Accessible.ignored: controller.form !== null
    Accessible.onPressAction: controller.clickTile(index)

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: tile.selected ? AppColors.playlistTileSelected : AppColors.playlistTile
        border.width: !tile.isAdd && tile.modelData.connected ? 2 : 0
        border.color: AppColors.white
    }

    // A playlist: name, address and the badge.
    Column {
        visible: !tile.isAdd
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 18
        spacing: 8
        Text {
            width: parent.width
            text: tile.title
            elide: Text.ElideRight
            maximumLineCount: 1
            color: AppColors.white
            font: AppFonts.resized(AppFonts.titleLarge, 20)
            Accessible.ignored: true
        }
        Text {
            width: parent.width
            text: tile.modelData.protected ? Strings.protected : (tile.modelData.url ?? "")
            elide: Text.ElideRight
            maximumLineCount: 1
            color: AppColors.dim
            font: AppFonts.bodyMedium
            Accessible.ignored: true
        }
        Rectangle {
            visible: !tile.isAdd && tile.modelData.connected
            width: badge.implicitWidth + 16
            height: badge.implicitHeight + 6
            radius: height / 2
            color: AppColors.connectedBadge
            Text {
                id: badge
                anchors.centerIn: parent
                text: Strings.connected
                color: AppColors.white
                font: AppFonts.bodySmall
                Accessible.ignored: true
            }
        }
    }

    // The add tile: a "+" in a circle above its title.
    Column {
        visible: tile.isAdd
        anchors.centerIn: parent
        spacing: 10
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40
            height: 40
            radius: 20
            color: AppColors.transparent
            border.width: 2
            border.color: tile.selected ? AppColors.white : AppColors.dim
            Rectangle { anchors.centerIn: parent; width: 18; height: 2; color: parent.border.color }
            Rectangle { anchors.centerIn: parent; width: 2; height: 18; color: parent.border.color }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: tile.title
            color: tile.selected ? AppColors.white : AppColors.dim
            font: AppFonts.titleMedium
            Accessible.ignored: true
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onEntered: tile.controller.hoverTile(tile.index)
        onClicked: tile.controller.clickTile(tile.index)
    }
}

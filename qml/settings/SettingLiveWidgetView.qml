import QtQuick
import Norvel

// The live channel settings: stream format and sort order, the player's hardware
// decoding and other player, the auto-play and archive-icon switches, then "OK" and
// "Cancel", in one keyboard order. The other player's field has the keys while the
// content says it is editing; the page scrolls to the highlighted row.
FocusScope {
    id: root
    property SettingLiveWidget content: null
    readonly property int highlighted: root.content ? root.content.highlighted : -1

    focus: true
    onHighlightedChanged: root.showHighlighted()

    // The highlighted row's place on the page: a check row of one of the lists, or one of the rows below them.
    function showHighlighted() {
        const position = root.highlighted
        let item = null
        let top = 0
        let height = 0
        if (position >= 0 && position < SettingLiveWidget.HardwareDecodingRow) {
            item = position < formats.count ? formats : sorts
            top = (position - item.firstRow) * (item.rowHeight + item.spacing)
            height = item.rowHeight
        } else {
            item = [hardwareRow, otherPlayerRow, autoPlayRow, archiveRow][position - SettingLiveWidget.HardwareDecodingRow] ?? null
            height = item ? item.height : 0
        }
        if (!item)
            return
        const y = item.mapToItem(column, 0, top).y
        if (y < page.contentY)
            page.contentY = y
        else if (y + height > page.contentY + page.height)
            page.contentY = y + height - page.height
    }

    Flickable {
        id: page
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: buttons.top; bottomMargin: 20 }
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: page.width
            spacing: 10
            Text {
                text: Strings.live_stream_format
                color: AppColors.white
                font: AppFonts.titleLarge
            }
            CheckList {
                id: formats
                width: parent.width
                height: implicitHeight
                interactive: false
                rows: root.content ? root.content.formatRows : []
                checked: root.content ? root.content.format : -1
                highlighted: root.highlighted
                onRowClicked: row => root.content?.check(row)
            }
            Text {
                text: Strings.live_sort
                color: AppColors.white
                font: AppFonts.titleLarge
            }
            CheckList {
                id: sorts
                width: parent.width
                height: implicitHeight
                interactive: false
                firstRow: formats.count
                rows: root.content ? root.content.sortRows : []
                checked: root.content ? root.content.sort : -1
                highlighted: root.highlighted
                onRowClicked: row => root.content?.check(row)
            }
            Text {
                text: Strings.player_settings
                color: AppColors.white
                font: AppFonts.titleLarge
            }
            SwitchRow {
                id: hardwareRow
                width: parent.width
                highlighted: root.highlighted === SettingLiveWidget.HardwareDecodingRow
                title: Strings.hardware_decoding
                checked: root.content ? root.content.hardwareDecoding : true
                onToggled: on => { if (root.content) root.content.hardwareDecoding = on }
            }
            Item {
                id: otherPlayerRow
                width: parent.width
                height: 60
                readonly property bool editing: root.content !== null && root.content.editing
                onEditingChanged: {
                    if (otherPlayerRow.editing) {
                        otherPlayerField.field.forceActiveFocus()
                    } else {
                        // The keys go back to the dialog, through this view.
                        otherPlayerField.field.focus = false
                        root.forceActiveFocus()
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 4
                    color: root.highlighted === SettingLiveWidget.OtherPlayerRow ? AppColors.rowHighlight : AppColors.transparent
                }
                Text {
                    id: otherPlayerTitle
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    text: Strings.other_player
                    color: AppColors.white
                    font: AppFonts.resized(AppFonts.bodyLarge, 18)
                }
                NormalInputWidget {
                    id: otherPlayerField
                    objectName: "otherPlayerField"
                    anchors {
                        left: otherPlayerTitle.right; leftMargin: 20
                        right: parent.right; rightMargin: 10
                        verticalCenter: parent.verticalCenter
                    }
                    accessibleName: Strings.other_player
                    // Nothing typed: the first player found plays.
                    hint: root.content && root.content.installedPlayers.length > 0
                          ? root.content.installedPlayers[0] : Strings.other_player_none
                    text: root.content ? root.content.otherPlayer : ""
                    onEdited: text => { if (root.content) root.content.otherPlayer = text }
                    onFocused: { if (root.content) root.content.editing = true }
                }
            }
            SwitchRow {
                id: autoPlayRow
                width: parent.width
                highlighted: root.highlighted === SettingLiveWidget.AutoPlayRow
                title: Strings.live_auto_play
                checked: root.content ? root.content.autoPlay : false
                onToggled: on => { if (root.content) root.content.autoPlay = on }
            }
            SwitchRow {
                id: archiveRow
                width: parent.width
                highlighted: root.highlighted === SettingLiveWidget.ArchiveIconRow
                title: Strings.visible_archive_icon
                checked: root.content ? root.content.archiveIcon : false
                onToggled: on => { if (root.content) root.content.archiveIcon = on }
            }
        }
    }
    OkCancelRow {
        id: buttons
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        highlighted: root.content ? root.content.button : -1
        onOk: root.content?.ok()
        onCancel: root.content?.cancel()
    }
}

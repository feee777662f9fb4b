import QtQuick
import Norvel

// The live channel settings: stream format and sort order, the auto-play and
// archive-icon switches, then "OK" and "Cancel", in one keyboard order.
Item {
    id: root
    property SettingLiveWidget content: null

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
                width: parent.width
                height: implicitHeight
                interactive: false
                rows: root.content ? root.content.formatRows : []
                checked: root.content ? root.content.format : -1
                highlighted: root.content ? root.content.highlighted : -1
                onRowClicked: row => root.content?.check(row)
            }
            Text {
                text: Strings.live_sort
                color: AppColors.white
                font: AppFonts.titleLarge
            }
            CheckList {
                width: parent.width
                height: implicitHeight
                interactive: false
                firstRow: 3
                rows: root.content ? root.content.sortRows : []
                checked: root.content ? root.content.sort : -1
                highlighted: root.content ? root.content.highlighted : -1
                onRowClicked: row => root.content?.check(row)
            }
            SwitchRow {
                width: parent.width
                highlighted: root.content !== null && root.content.highlighted === SettingLiveWidget.AutoPlayRow
                title: Strings.live_auto_play
                checked: root.content ? root.content.autoPlay : false
                onToggled: on => { if (root.content) root.content.autoPlay = on }
            }
            SwitchRow {
                width: parent.width
                highlighted: root.content !== null && root.content.highlighted === SettingLiveWidget.ArchiveIconRow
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

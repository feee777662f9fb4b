import QtQuick
import Norvel

// A settings dialog that is one check list: the rows, then "OK" and "Cancel".
Item {
    id: root
    property SingleChoiceList content: null

    CheckList {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: buttons.top; bottomMargin: 20 }
        rows: root.content ? root.content.rows : []
        checked: root.content ? root.content.checked : -1
        highlighted: root.content ? root.content.highlighted : -1
        firstVisibleRow: root.content ? root.content.firstVisibleRow : 0
        onRowClicked: row => root.content?.check(row)
    }
    OkCancelRow {
        id: buttons
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        highlighted: root.content ? root.content.button : -1
        onOk: root.content?.ok()
        onCancel: root.content?.cancel()
    }
}

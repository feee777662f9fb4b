pragma ComponentBehavior: Bound
import QtQuick
import Norvel

// The check rows of a settings dialog: the controller owns the highlight and the
// checked row, a click reports the row. firstRow offsets the rows' numbers when
// several lists share one highlight.
ListView {
    id: list
    property var rows: []
    property int checked: -1
    property int highlighted: -1
    property int firstRow: 0
    // Opens scrolled so that this row is the first in view.
    property int firstVisibleRow: 0
    readonly property int rowHeight: 50

    signal rowClicked(int row)

    clip: true
    spacing: 2
    boundsBehavior: Flickable.StopAtBounds
    model: list.rows
    implicitHeight: list.rows.length * (rowHeight + spacing)
    delegate: CheckItem {
        id: row
        required property int index
        required property string modelData
        width: ListView.view.width
        height: list.rowHeight
        title: row.modelData
        highlighted: list.firstRow + row.index === list.highlighted
        checked: row.index === list.checked
        onClicked: list.rowClicked(list.firstRow + row.index)
    }

    onHighlightedChanged: {
        glide.stop()
        const row = list.highlighted - list.firstRow
        if (row >= 0 && row < list.count)
            list.positionViewAtIndex(row, ListView.Contain)
    }

    NumberAnimation {
        id: glide
        target: list
        property: "contentY"
        duration: 300
        easing.type: Easing.InOutQuad
    }
    // After the first layout: glide to the first row to show.
    Component.onCompleted: Qt.callLater(list.glideToFirstVisible) // qmllint disable type
    function glideToFirstVisible() {
        if (list.firstVisibleRow <= 0)
            return
        const start = contentY
        positionViewAtIndex(list.firstVisibleRow, ListView.Beginning)
        const end = contentY
        contentY = start
        glide.from = start
        glide.to = end
        glide.restart()
    }
}

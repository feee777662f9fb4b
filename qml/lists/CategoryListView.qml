pragma ComponentBehavior: Bound
import QtQuick
import Norvel

// A browser's category list (live TV, movies, series): one CategoryItem a row of a
// CategoryRows model, with the virtual categories' labels and each row's count.
// A long press on a row from firstMovable on lifts it: its place stays empty, a copy
// follows the pointer, and dropping it on another such row asks to move it there.
ListView {
    id: list
    property int selectedIndex: -1
    property bool active: false
    property int firstMovable: 3
    readonly property int draggedIndex: dragged.index

    signal categoryClicked(int index)
    signal categoryMoved(int from, int to)

    clip: true
    spacing: 4
    interactive: dragged.index < 0

    // The labels of the categories that are not the provider's.
    function label(categoryId, title) {
        switch (categoryId) {
        case "all": return Strings.all
        case "recent": return Strings.recently_viewed
        case "favorites": return Strings.favorite
        case "continue-watching": return Strings.resume_to_watch
        }
        return title
    }

    delegate: CategoryItem {
        id: row
        required property string categoryId
        required property int count
        required property int index
        required title
        width: ListView.view.width - 8
        x: 4
        label: list.label(categoryId, title)
        countText: "(" + count + ")"
        selected: index === list.selectedIndex
        highlighted: selected && list.active
        opacity: index === dragged.index ? 0 : 1
        movable: index >= list.firstMovable
        onClicked: list.categoryClicked(index)
        onLifted: point => dragged.lift(index, label, mapToItem(list, point))
        onDragMoved: point => dragged.follow(mapToItem(list, point))
        onDropped: point => dragged.drop(mapToItem(list, point))
        onDragCancelled: dragged.index = -1
    }

    // The lifted row's copy under the pointer.
    Rectangle {
        id: dragged
        property int index: -1
        property string text: ""
        property real grabY: 0

        function lift(from, label, point) {
            index = from
            text = label
            const row = list.itemAtIndex(from)
            grabY = row ? point.y - row.mapToItem(list, 0, 0).y : height / 2
            follow(point)
        }
        function follow(point) {
            y = Math.max(0, Math.min(list.height - height, point.y - grabY))
        }
        function drop(point) {
            const target = list.indexAt(point.x, point.y + list.contentY)
            const from = index
            index = -1
            if (target >= list.firstMovable && target !== from)
                list.categoryMoved(from, target)
        }

        visible: index >= 0
        x: 4
        z: 2
        width: Math.max(100, Math.min(list.width - 8, (list.Window.width || list.width) / 4))
        height: 55
        radius: 4
        color: AppColors.currentCard
        opacity: 0.9
        Text {
            anchors { fill: parent; leftMargin: 15; rightMargin: 15 }
            verticalAlignment: Text.AlignVCenter
            text: dragged.text
            elide: Text.ElideRight
            color: AppColors.white
            font: AppFonts.resized(AppFonts.titleMedium, 17)
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Norvel

// The movies or the series browser: categories on the left, the posters of the
// current one in a grid, search, sort and settings in the header. Draws its
// controller (ContentScreen) and forwards keys, hovers and clicks.
PageView {
    id: view
    readonly property ContentScreen screen: controller as ContentScreen
    readonly property bool large: WindowMetrics.isFullScreen(Window.width, Window.height)
    onLargeChanged: view.screen.setLargeWindow(large)

    Connections {
        target: view.screen
        function onCategoryFocusRequested(index) { categoryList.positionViewAtIndex(index, ListView.Contain) }
        function onItemFocusRequested(index) { grid.positionViewAtIndex(index, GridView.Contain) }
        function onGridResetRequested() { grid.positionViewAtBeginning() }
    }
    Component.onCompleted: view.screen.setLargeWindow(large)

    Keys.onPressed: event => {
        event.accepted = view.screen.handleKeyboard(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
    }

    HeaderView {
        id: header
        anchors { left: parent.left; top: parent.top; leftMargin: 20; topMargin: 20 }
        width: implicitWidth
        title: view.screen.series ? Strings.series : Strings.movies
        onBack: view.screen.goBack()
    }
    SearchView {
        id: search
        anchors { left: header.right; verticalCenter: header.verticalCenter; leftMargin: view.large ? 200 : 100 }
        width: 400
        kind: view.screen.series ? "series" : "movie"
        compact: true
    }
    HoverIconBtn {
        anchors { left: search.right; verticalCenter: header.verticalCenter; leftMargin: 20 }
        width: 230
        height: 45
        iconName: "arrow_down.svg"
        title: view.screen.sortLabel
        onClicked: view.screen.openSort()
    }
    PlayerIconButton {
        anchors { right: parent.right; verticalCenter: header.verticalCenter; rightMargin: 30 }
        size: 30
        iconName: "setting.svg"
        name: Strings.settings
        onClicked: view.screen.openSettings()
    }

    LoadingWidget {
        anchors.centerIn: parent
        visible: view.screen.loading
    }
    Row {
        id: body
        visible: !view.screen.loading
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; topMargin: 20 }
        readonly property real part: width / 4

        CategoryListView {
            id: categoryList
            width: body.part
            height: body.height
            model: view.screen.categories
            selectedIndex: view.screen.categoryIndex
            active: view.screen.categoryPaneActive
            firstMovable: view.screen.firstMovableCategory
            onCategoryClicked: index => view.screen.clickCategory(index)
            onCategoryMoved: (from, to) => view.screen.moveCategory(from, to)
        }
        GridView {
            id: grid
            width: body.part * 3
            height: body.height
            clip: true
            leftMargin: view.large ? 10 : 0
            cellWidth: (width - leftMargin) / view.screen.columns
            cellHeight: cellWidth / 0.8
            // A little beyond the visible rows; posters of cells that scrolled away are dropped.
            cacheBuffer: cellHeight
            model: view.screen.items
            delegate: ContentItem {
                required property int index
                required title
                required icon
                required rating
                required liked
                required progress
                width: grid.cellWidth
                height: grid.cellHeight
                large: view.large
                selected: index === view.screen.itemIndex && !view.screen.categoryPaneActive
                onHovered: view.screen.hoverItem(index)
                onClicked: view.screen.clickItem(index)
            }
        }
    }
}

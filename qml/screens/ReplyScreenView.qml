pragma ComponentBehavior: Bound
import QtQuick
import Norvel

// The catch-up browser: categories, their archive channels, a channel's days and a
// day's programmes, side by side. Draws its controller (ReplyScreen) and forwards
// keys and clicks.
PageView {
    id: view
    readonly property ReplyScreen screen: controller as ReplyScreen

    Connections {
        target: view.screen
        function onRowFocusRequested(column, index) {
            columns.children[column].list.positionViewAtIndex(index, ListView.Contain)
        }
    }

    Keys.onPressed: event => {
        event.accepted = view.screen.handleKeyboard(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
    }

    HeaderView {
        id: header
        anchors { left: parent.left; top: parent.top; leftMargin: 20; topMargin: 20 }
        width: implicitWidth
        title: Strings.catch_up
        onBack: view.screen.goBack()
    }
    SearchView {
        anchors { left: header.right; verticalCenter: header.verticalCenter; leftMargin: 200 }
        width: 500
        kind: "channel"
        compact: true
        filter: view.screen.searchText
    }
    PlayerIconButton {
        anchors { right: parent.right; verticalCenter: header.verticalCenter; rightMargin: 30 }
        size: 30
        iconName: "setting.svg"
        name: Strings.settings
        onClicked: view.screen.openSettings()
    }

    Row {
        id: columns
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; margins: 20 }
        readonly property real part: width / 12
        visible: !view.screen.loading && view.screen.hasCategories

        CatchUpColumn {
            width: columns.part * 3
            height: columns.height
            model: view.screen.categories
            delegate: ReplyCategoryItem {
                required property int index
                required title
                required count
                width: ListView.view.width
                selected: index === view.screen.categoryMark
                onClicked: view.screen.clickCategory(index)
            }
        }
        CatchUpColumn {
            width: columns.part * 3
            height: columns.height
            lines: true
            model: view.screen.channels
            delegate: ChannelItem {
                required property int index
                required number
                required title
                required icon
                required liked
                required archive
                width: ListView.view.width
                current: index === view.screen.channelIndex
                highlighted: index === view.screen.channelMark && view.screen.column === ReplyScreen.ChannelColumn
                onClicked: view.screen.clickChannel(index)
            }
        }
        CatchUpColumn {
            width: columns.part * 2
            height: columns.height
            model: view.screen.days
            delegate: CatchUpDayItem {
                required property var modelData
                required property int index
                width: ListView.view.width
                weekday: modelData.weekday
                date: modelData.date
                selected: index === view.screen.dayIndex
                onClicked: view.screen.clickDay(index)
            }
        }
        CatchUpColumn {
            width: columns.part * 4
            height: columns.height
            model: view.screen.programmes
            delegate: CatchUpProgramItem {
                required property var modelData
                required property int index
                width: ListView.view.width
                time: modelData.time
                title: modelData.title
                description: modelData.description
                mark: modelData.mark
                highlighted: index === view.screen.programmeIndex && view.screen.column === ReplyScreen.ProgrammeColumn
                onClicked: view.screen.clickProgramme(index)
            }
        }
    }

    LoadingWidget {
        anchors.centerIn: parent
        visible: view.screen.loading
    }
}

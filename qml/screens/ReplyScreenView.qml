pragma ComponentBehavior: Bound
import QtQuick
import Norvel

// The catch-up browser: categories, their archive channels, a channel's days and a
// day's programmes, side by side. Draws its controller (ReplyScreen) and forwards
// keys and clicks.
PageView {
    id: view
    controller: screen

    ReplyScreen {
        id: screen
        onRowFocusRequested: (column, index) => columns.children[column].list.positionViewAtIndex(index, ListView.Contain)
    }

    Keys.onPressed: event => {
        event.accepted = screen.handleKeyboard(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
    }

    HeaderView {
        id: header
        anchors { left: parent.left; top: parent.top; leftMargin: 20; topMargin: 20 }
        width: implicitWidth
        title: Strings.catch_up
        onBack: screen.goBack()
    }
    SearchView {
        anchors { left: header.right; verticalCenter: header.verticalCenter; leftMargin: 200 }
        width: 500
        kind: "channel"
        compact: true
        filter: screen.searchText
    }
    PlayerIconButton {
        anchors { right: parent.right; verticalCenter: header.verticalCenter; rightMargin: 30 }
        size: 30
        iconName: "setting.svg"
        name: Strings.settings
        onClicked: screen.openSettings()
    }

    Row {
        id: columns
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; margins: 20 }
        readonly property real part: width / 12
        visible: !screen.loading && screen.hasCategories

        CatchUpColumn {
            width: columns.part * 3
            height: columns.height
            model: screen.categories
            delegate: ReplyCategoryItem {
                required property int index
                required title
                required count
                width: ListView.view.width
                selected: index === screen.categoryMark
                onClicked: screen.clickCategory(index)
            }
        }
        CatchUpColumn {
            width: columns.part * 3
            height: columns.height
            lines: true
            model: screen.channels
            delegate: ChannelItem {
                required property int index
                required number
                required title
                required icon
                required liked
                required archive
                width: ListView.view.width
                current: index === screen.channelIndex
                highlighted: index === screen.channelMark && screen.column === ReplyScreen.ChannelColumn
                onClicked: screen.clickChannel(index)
            }
        }
        CatchUpColumn {
            width: columns.part * 2
            height: columns.height
            model: screen.days
            delegate: CatchUpDayItem {
                required property var modelData
                required property int index
                width: ListView.view.width
                weekday: modelData.weekday
                date: modelData.date
                selected: index === screen.dayIndex
                onClicked: screen.clickDay(index)
            }
        }
        CatchUpColumn {
            width: columns.part * 4
            height: columns.height
            model: screen.programmes
            delegate: CatchUpProgramItem {
                required property var modelData
                required property int index
                width: ListView.view.width
                time: modelData.time
                title: modelData.title
                description: modelData.description
                mark: modelData.mark
                highlighted: index === screen.programmeIndex && screen.column === ReplyScreen.ProgrammeColumn
                onClicked: screen.clickProgramme(index)
            }
        }
    }

    LoadingWidget {
        anchors.centerIn: parent
        visible: screen.loading
    }
}

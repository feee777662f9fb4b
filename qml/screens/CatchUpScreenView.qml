pragma ComponentBehavior: Bound
import QtQuick
import Norvel

// One channel's guide: the days on the left, the chosen day's programmes on the
// right. Draws its controller (CatchUpScreen) and forwards keys and clicks.
PageView {
    id: view
    readonly property CatchUpScreen screen: controller as CatchUpScreen

    Connections {
        target: view.screen
        function onDayFocusRequested(index) { dayList.positionViewAtIndex(index, ListView.Contain) }
        function onProgrammeFocusRequested(index) { programmeList.positionViewAtIndex(index, ListView.Contain) }
        function onDayListTopRequested(index) { dayList.positionViewAtIndex(index, ListView.Beginning) }
        function onProgrammeListTopRequested() { programmeList.positionViewAtBeginning() }
    }

    Keys.onPressed: event => {
        event.accepted = view.screen.handleKeyboard(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
    }

    Row {
        id: panes
        anchors { fill: parent; margins: 20 }
        readonly property real part: (width - divider.width) / 4

        Column {
            width: panes.part
            height: panes.height
            spacing: 20
            HeaderView {
                id: header
                width: parent.width
                title: Strings.epg
                onBack: view.screen.goBack()
            }
            ListView {
                id: dayList
                width: parent.width - 20
                height: panes.height - header.height - 20
                clip: true
                spacing: 7
                model: view.screen.days
                delegate: CatchUpDayItem {
                    required property var modelData
                    required property int index
                    width: ListView.view.width
                    weekday: modelData.weekday
                    date: modelData.date
                    selected: index === view.screen.dayIndex
                    onClicked: view.screen.selectDay(index)
                }
            }
        }
        Rectangle {
            id: divider
            y: 80
            width: 2
            height: panes.height - 80
            color: AppColors.paneLine
        }
        Column {
            width: panes.part * 3
            height: panes.height
            leftPadding: 20
            spacing: 20
            Row {
                spacing: 15
                height: 60
                NetworkImage {
                    width: 60
                    height: 60
                    source: view.screen.channelIcon
                    fillMode: Image.PreserveAspectFit
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: view.screen.channelTitle
                    color: AppColors.white
                    font: AppFonts.forText(AppFonts.resized(AppFonts.titleLarge, 25), view.screen.channelTitle)
                }
            }
            ListView {
                id: programmeList
                width: panes.part * 3 - 20
                height: panes.height - 80
                clip: true
                spacing: 7
                model: view.screen.programmes
                delegate: CatchUpProgramItem {
                    required property var modelData
                    required property int index
                    width: ListView.view.width
                    time: modelData.time
                    title: modelData.title
                    description: modelData.description
                    mark: modelData.mark
                    highlighted: index === view.screen.programmeIndex && !view.screen.daysPaneActive
                    onClicked: view.screen.openProgramme(index)
                }
            }
        }
    }

    LoadingWidget {
        anchors.centerIn: parent
        visible: !view.screen.loaded
    }
}

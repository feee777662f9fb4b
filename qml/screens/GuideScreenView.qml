pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Norvel

// The guide grid: the focused programme and the preview above, the half-hour marks and
// the channels' rows below, with the line of the current time. Only the rows on screen
// are made. Draws its controller (GuideScreen) and forwards keys, clicks, the wheel
// and drags.
PageView {
    id: view
    readonly property GuideScreen screen: controller as GuideScreen
    readonly property bool large: WindowMetrics.isFullScreen(Window.width, Window.height)
    readonly property real rowHeight: 64
    readonly property real channelWidth: large ? 320 : 260

    Connections {
        target: view.screen
        function onGridChanged() { rows.positionViewAtIndex(view.screen.firstRow, ListView.Beginning) }
        function onSearchFocusRequested() { searchBox.field.forceActiveFocus() }
        function onChooserFocusRequested() { chooserBox.field.forceActiveFocus() }
        function onGridFocusRequested() {
            searchBox.field.focus = false
            chooserBox.field.focus = false
            view.forceActiveFocus()
        }
    }

    Keys.onPressed: event => {
        event.accepted = view.screen.handleKeyboard(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
    }

    HeaderView {
        id: header
        anchors { left: parent.left; top: parent.top; leftMargin: 20; topMargin: 20 }
        width: implicitWidth
        title: Strings.tv_guide
        onBack: view.screen.goBack()
    }
    Row {
        id: tools
        anchors { right: parent.right; verticalCenter: header.verticalCenter; rightMargin: 30 }
        spacing: 14
        HoverIconBtn {
            title: view.screen.categoryTitle
            iconName: "arrow_down.svg"
            onClicked: view.screen.openCategories()
        }
        HoverIconBtn {
            width: 44
            iconName: "skip_previous.svg"
            Accessible.name: Strings.previous_day
            onClicked: view.screen.moveDays(-1)
        }
        Text {
            text: view.screen.dayText
            color: AppColors.white
            font: AppFonts.titleLarge
            anchors.verticalCenter: parent.verticalCenter
        }
        HoverIconBtn {
            width: 44
            iconName: "skip_next.svg"
            Accessible.name: Strings.next_day
            onClicked: view.screen.moveDays(1)
        }
        HoverIconBtn {
            title: Strings.search
            iconName: "search.svg"
            onClicked: view.screen.openSearch()
        }
    }
    Text {
        id: hint
        anchors { left: parent.left; right: parent.right; top: header.bottom; leftMargin: 30; rightMargin: 30; topMargin: 6 }
        text: Strings.guide_keys_hint
        color: AppColors.dim
        font: AppFonts.bodyMedium
        elide: Text.ElideRight
    }

    // The focused programme beside the preview of its channel.
    Item {
        id: info
        anchors { left: parent.left; right: parent.right; top: hint.bottom; leftMargin: 30; rightMargin: 30; topMargin: 12 }
        height: view.large ? 220 : 160
        Column {
            anchors { left: parent.left; right: preview.left; top: parent.top; rightMargin: 30 }
            spacing: 6
            Text {
                width: parent.width
                text: view.screen.focusChannel
                color: AppColors.dim
                font: AppFonts.forText(AppFonts.titleMedium, view.screen.focusChannel)
                elide: Text.ElideRight
            }
            Row {
                spacing: 10
                AppIcon {
                    visible: view.screen.focusReminded
                    iconName: "bell.svg"
                    height: 22
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    text: view.screen.focusTitle
                    color: AppColors.white
                    font: AppFonts.forText(AppFonts.headlineMedium, view.screen.focusTitle)
                }
                AppIcon {
                    visible: view.screen.focusArchive
                    iconName: "epg.svg"
                    height: 20
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Text {
                text: view.screen.focusTime
                color: AppColors.dim
                font: AppFonts.titleMedium
            }
            Text {
                width: parent.width
                text: view.screen.focusDescription
                color: AppColors.white
                font: AppFonts.forText(AppFonts.bodyLarge, view.screen.focusDescription)
                wrapMode: Text.Wrap
                maximumLineCount: view.large ? 5 : 3
                elide: Text.ElideRight
            }
        }
        ChannelPlayerView {
            id: preview
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
            width: height * 16 / 9
            channelPlayer: view.screen.player
        }
    }

    // The time across the top of the grid.
    Item {
        id: axis
        anchors { left: parent.left; right: parent.right; top: info.bottom; leftMargin: 30; rightMargin: 30; topMargin: 14 }
        height: 30
        readonly property real gridX: LayoutMirroring.enabled ? 0 : view.channelWidth
        readonly property real gridWidth: width - view.channelWidth
        Repeater {
            model: view.screen.marks
            Text {
                required property var modelData
                x: axis.gridX + (LayoutMirroring.enabled ? 1 - modelData.x : modelData.x) * axis.gridWidth
                   - (LayoutMirroring.enabled ? implicitWidth : 0)
                text: modelData.label
                color: AppColors.dim
                font: AppFonts.titleSmall
            }
        }
    }

    ListView {
        id: rows
        anchors { left: parent.left; right: parent.right; top: axis.bottom; bottom: parent.bottom; leftMargin: 30; rightMargin: 30; bottomMargin: 20 }
        clip: true
        // The controller scrolls: keys, the wheel and drags go through it.
        interactive: false
        model: view.screen.rows
        onHeightChanged: view.screen.setRowsShown(Math.max(1, Math.floor(height / view.rowHeight)))
        Component.onCompleted: view.screen.setRowsShown(Math.max(1, Math.floor(height / view.rowHeight)))
        delegate: GuideRowItem {
            required property int index
            required number
            required title
            required icon
            required cells
            required answered
            width: rows.width
            height: view.rowHeight
            channelWidth: view.channelWidth
            focusedRow: index === view.screen.focusRow
            focusStart: view.screen.focusStart
            onCellClicked: start => view.screen.clickCell(index, start)
            onCellActivated: start => view.screen.activateCell(index, start)
        }
    }
    Rectangle {
        // The current time, across the rows.
        visible: view.screen.nowFraction >= 0 && view.screen.nowFraction <= 1
        x: rows.x + axis.gridX + (LayoutMirroring.enabled ? 1 - view.screen.nowFraction : view.screen.nowFraction) * axis.gridWidth
        y: axis.y
        width: 2
        height: rows.y + rows.height - axis.y
        color: AppColors.liveMark
    }
    // The wheel scrolls channels, with Shift (or sideways) time; a drag scrolls both.
    MouseArea {
        anchors.fill: rows
        acceptedButtons: Qt.NoButton
        onWheel: wheel => {
            const sideways = wheel.angleDelta.x !== 0 || (wheel.modifiers & Qt.ShiftModifier)
            const delta = wheel.angleDelta.x !== 0 ? wheel.angleDelta.x : wheel.angleDelta.y
            if (sideways)
                view.screen.scrollTime((LayoutMirroring.enabled ? delta : -delta) / 120 * 1800)
            else
                view.screen.scrollRows(-Math.sign(delta) * Math.max(1, Math.round(Math.abs(delta) / 120)))
        }
    }
    DragHandler {
        id: drag
        target: null
        property point last: Qt.point(0, 0)
        onActiveChanged: last = Qt.point(0, 0)
        onTranslationChanged: {
            const rowsMoved = Math.trunc((translation.y - last.y) / view.rowHeight)
            const halfHourWidth = axis.gridWidth / 4
            const timeMoved = Math.trunc((translation.x - last.x) / halfHourWidth)
            if (rowsMoved !== 0) {
                view.screen.scrollRows(-rowsMoved)
                last.y += rowsMoved * view.rowHeight
            }
            if (timeMoved !== 0) {
                view.screen.scrollTime((LayoutMirroring.enabled ? timeMoved : -timeMoved) * 1800)
                last.x += timeMoved * halfHourWidth
            }
        }
    }

    // The programme search: typed into the box, results below; Up and Down along them.
    Rectangle {
        visible: view.screen.inSearch
        anchors { top: header.bottom; right: parent.right; topMargin: 10; rightMargin: 30 }
        width: 620
        height: Math.min(parent.height - 140, 90 + results.contentHeight)
        radius: 8
        color: AppColors.panel
        border.color: AppColors.border
        NormalInputWidget {
            id: searchBox
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            hint: Strings.guide_search_hint
            onEdited: text => view.screen.setSearchText(text)
            keyFilter: event => view.screen.handleSearchKey(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
        }
        ListView {
            id: results
            anchors { left: parent.left; right: parent.right; top: searchBox.bottom; bottom: parent.bottom; margins: 16 }
            clip: true
            model: view.screen.searchResults
            currentIndex: view.screen.searchIndex
            delegate: Rectangle {
                id: result
                required property var modelData
                required property int index
                width: ListView.view.width
                height: 44
                radius: 4
                color: index === view.screen.searchIndex ? AppColors.accent : AppColors.transparent
                Accessible.role: Accessible.ListItem
                Accessible.name: modelData.title
                Accessible.onPressAction: view.screen.chooseSearchResult(result.index)
                Row {
                    anchors { fill: parent; leftMargin: 10; rightMargin: 10 }
                    spacing: 12
                    Text {
                        width: 160
                        text: result.modelData.channel
                        elide: Text.ElideRight
                        color: AppColors.dim
                        font: AppFonts.forText(AppFonts.bodyMedium, result.modelData.channel)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        width: 110
                        text: result.modelData.time
                        color: AppColors.dim
                        font: AppFonts.bodyMedium
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        width: parent.width - 300
                        text: result.modelData.title
                        elide: Text.ElideRight
                        color: AppColors.white
                        font: AppFonts.forText(AppFonts.bodyLarge, result.modelData.title)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                TapHandler { onTapped: view.screen.chooseSearchResult(result.index) }
            }
        }
    }

    // The guide's channels for one it could not match.
    Rectangle {
        visible: view.screen.choosingChannel
        anchors.centerIn: parent
        width: 520
        height: Math.min(parent.height - 160, 560)
        radius: 8
        color: AppColors.panel
        border.color: AppColors.border
        Text {
            id: chooserTitle
            anchors { left: parent.left; top: parent.top; margins: 16 }
            text: Strings.choose_guide_channel
            color: AppColors.white
            font: AppFonts.titleLarge
        }
        NormalInputWidget {
            id: chooserBox
            anchors { left: parent.left; right: parent.right; top: chooserTitle.bottom; margins: 16 }
            hint: Strings.search
            onEdited: text => view.screen.setGuideChannelFilter(text)
            keyFilter: event => view.screen.handleChooserKey(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
        }
        ListView {
            anchors { left: parent.left; right: parent.right; top: chooserBox.bottom; bottom: parent.bottom; margins: 16 }
            clip: true
            model: view.screen.guideChannels
            currentIndex: view.screen.guideChannelIndex
            delegate: Rectangle {
                id: guideChannel
                required property string modelData
                required property int index
                width: ListView.view.width
                height: 40
                radius: 4
                color: index === view.screen.guideChannelIndex ? AppColors.accent : AppColors.transparent
                Accessible.role: Accessible.ListItem
                Accessible.name: modelData
                Accessible.onPressAction: view.screen.chooseGuideChannel(guideChannel.index)
                Text {
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: 10 }
                    text: guideChannel.modelData
                    color: AppColors.white
                    font: AppFonts.forText(AppFonts.bodyLarge, guideChannel.modelData)
                }
                TapHandler { onTapped: view.screen.chooseGuideChannel(guideChannel.index) }
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Norvel

// Live TV: categories, the channels of the current one, and the preview of the
// current channel with its guide; or the channel in the whole window. Draws its
// controller (ChannelsScreen) and forwards keys and clicks.
PageView {
    id: view
    readonly property ChannelsScreen screen: controller as ChannelsScreen
    // Full screen, the window's buttons come with the player's controls, over the picture.
    showTitleBar: !view.screen.fullScreen || fullScreenControlsShown || titleBarHovered
    titleBarOverPage: view.screen.fullScreen
    readonly property bool fullScreenControlsShown: view.screen.fullScreen && view.screen.player !== null
                                                    && view.screen.player.overlay !== null
                                                    && view.screen.player.overlay.controlsVisible
                                                    && !view.screen.player.overlay.pictureInPicture
    readonly property bool large: WindowMetrics.isFullScreen(Window.width, Window.height)

    Connections {
        target: view.screen
        function onCategoryFocusRequested(index) { categoryList.positionViewAtIndex(index, ListView.Contain) }
        function onChannelFocusRequested(index) { channelList.positionViewAtIndex(index, ListView.Contain) }
        function onSearchFocusRequested() { search.field.forceActiveFocus() }
        // The page's scope would hand the keys straight back to the box, its last focus.
        function onListsFocusRequested() {
            search.field.focus = false
            view.forceActiveFocus()
        }
    }

    // Back on this screen with a selection far down: it shows three rows above it.
    Component.onCompleted: {
        if (view.screen.categoryIndex > 10)
            categoryList.positionViewAtIndex(view.screen.categoryIndex - 3, ListView.Beginning)
        if (view.screen.channelIndex > 10)
            channelList.positionViewAtIndex(view.screen.channelIndex - 3, ListView.Beginning)
    }

    Keys.onPressed: event => {
        event.accepted = view.screen.handleKeyboard(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
    }

    Item {
        id: browser
        anchors.fill: parent
        visible: !view.screen.fullScreen

        HeaderView {
            id: header
            anchors { left: parent.left; top: parent.top; leftMargin: 20; topMargin: 20 }
            width: implicitWidth
            title: Strings.live_tv
            onBack: view.screen.goBack()
        }
        SearchView {
            id: search
            anchors { left: header.right; verticalCenter: header.verticalCenter; leftMargin: view.large ? 200 : 100 }
            width: 400
            kind: "channel"
            compact: true
            leavesByKeys: true
            onLeaveRequested: intoResults => view.screen.leaveSearch(intoResults)
        }
        HoverIconBtn {
            anchors { right: settings.left; verticalCenter: header.verticalCenter; rightMargin: 30 }
            iconName: "tv_guide.svg"
            title: Strings.tv_guide
            onClicked: view.screen.openTvGuide()
        }
        Rectangle {
            anchors { fill: settings; margins: -6 }
            radius: 6
            color: AppColors.transparent
            border.width: 2
            border.color: view.screen.paneButton === ChannelsScreen.SettingsButton ? AppColors.white : AppColors.transparent
        }
        PlayerIconButton {
            id: settings
            anchors { right: parent.right; verticalCenter: header.verticalCenter; rightMargin: 30 }
            size: 30
            iconName: "setting.svg"
            name: Strings.settings
            onClicked: view.screen.openSettings()
        }

        LoadingWidget {
            anchors.centerIn: panes
            visible: view.screen.loading
        }

        Row {
            id: panes
            visible: !view.screen.loading
            anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; topMargin: 20 }
            readonly property real part: width / 13

            CategoryListView {
                id: categoryList
                width: panes.part * 4
                height: panes.height
                model: view.screen.categories
                selectedIndex: view.screen.categoryIndex
                active: view.screen.categoryPaneActive
                firstMovable: view.screen.firstMovableCategory
                onCategoryClicked: index => view.screen.clickCategory(index)
                onCategoryMoved: (from, to) => view.screen.moveCategory(from, to)
            }
            ListView {
                id: channelList
                width: panes.part * 5
                height: panes.height
                clip: true
                spacing: 4
                model: view.screen.channels
                delegate: ChannelItem {
                    required property string channelId
                    required property int index
                    required number
                    required title
                    required icon
                    required liked
                    required archive
                    width: ListView.view.width - 8
                    x: 4
                    current: channelId === view.screen.channelId
                    highlighted: index === view.screen.channelIndex && !view.screen.categoryPaneActive
                    onClicked: view.screen.clickChannel(index)
                }
            }
            Column {
                width: panes.part * 4
                spacing: 20
                ChannelPlayerView {
                    id: preview
                    width: parent.width
                    height: width * 9 / 16
                    channelPlayer: view.screen.fullScreen ? null : view.screen.player
                    TapHandler { onTapped: view.screen.tapPreview() }
                    Accessible.role: Accessible.Button
                    Accessible.name: "Watch full screen"
                    Accessible.onPressAction: view.screen.tapPreview()
                }
                Text {
                    x: 20
                    width: parent.width - 40
                    text: view.screen.channelTitle
                    color: AppColors.white
                    font: AppFonts.forText(AppFonts.titleLarge, view.screen.channelTitle)
                    wrapMode: Text.Wrap
                    maximumLineCount: view.screen.programmes.length > 0 ? 2 : 6
                    elide: Text.ElideRight
                }
                Text {
                    anchors { left: parent.left; leftMargin: 20 }
                    visible: view.screen.guideImport.active && view.screen.programmes.length === 0
                    text: Strings.epg + (view.screen.guideImport.percent >= 0 ? " " + view.screen.guideImport.percent + "%" : " …")
                    color: AppColors.dim
                    font: AppFonts.titleMedium
                }
                Column {
                    x: 20
                    width: parent.width - 40
                    spacing: 6
                    Repeater {
                        model: Math.min(4, view.screen.programmes.length)
                        ProgramItem {
                            required property int index
                            readonly property var programme: view.screen.programmes[index]
                            time: programme.time
                            title: programme.title
                            current: programme.current
                        }
                    }
                }
                // The buttons go on to a second line where the pane is narrow.
                Flow {
                    anchors { left: parent.left; leftMargin: 20 }
                    width: parent.width - 40
                    spacing: 20
                    visible: view.screen.channelTitle !== ""
                    HoverIconBtn {
                        width: 200
                        height: 50
                        iconName: view.screen.channelLiked ? "liked_on.svg" : "liked_off.svg"
                        hoverColor: AppColors.amber
                        borderColor: view.screen.paneButton === ChannelsScreen.FavoriteButton ? AppColors.white : AppColors.transparent
                        title: view.screen.channelLiked ? Strings.remove_favorites : Strings.add_to_favorite
                        onClicked: view.screen.toggleFavorite()
                    }
                    HoverIconBtn {
                        width: 150
                        height: 50
                        iconName: "epg.svg"
                        borderColor: view.screen.paneButton === ChannelsScreen.GuideButton ? AppColors.white : AppColors.transparent
                        title: Strings.epg
                        onClicked: view.screen.openGuide()
                    }
                    HoverIconBtn {
                        width: 180
                        height: 50
                        iconName: "other_player.svg"
                        borderColor: view.screen.paneButton === ChannelsScreen.OtherPlayerButton ? AppColors.white : AppColors.transparent
                        title: Strings.other_player
                        onClicked: view.screen.openInOtherPlayer()
                    }
                }
            }
        }
    }

    ChannelPlayerView {
        anchors.fill: parent
        visible: view.screen.fullScreen
        channelPlayer: view.screen.fullScreen ? view.screen.player : null
        topInset: view.titleBarInset
    }
}

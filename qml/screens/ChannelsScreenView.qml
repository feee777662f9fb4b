pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Norvel

// Live TV: categories, the channels of the current one, and the preview of the
// current channel with its guide; or the channel in the whole window. Draws its
// controller (ChannelsScreen) and forwards keys and clicks.
PageView {
    id: view
    controller: screen
    // Full screen, the window's buttons come with the player's controls, over the picture.
    showTitleBar: !screen.fullScreen || fullScreenControlsShown || titleBarHovered
    titleBarOverPage: screen.fullScreen
    readonly property bool fullScreenControlsShown: screen.fullScreen && screen.player !== null
                                                    && screen.player.overlay !== null
                                                    && screen.player.overlay.controlsVisible
                                                    && !screen.player.overlay.pictureInPicture
    readonly property bool large: WindowMetrics.isFullScreen(Window.width, Window.height)

    ChannelsScreen {
        id: screen
        onCategoryFocusRequested: index => categoryList.positionViewAtIndex(index, ListView.Contain)
        onChannelFocusRequested: index => channelList.positionViewAtIndex(index, ListView.Contain)
        onSearchFocusRequested: search.field.forceActiveFocus()
        // The page's scope would hand the keys straight back to the box, its last focus.
        onListsFocusRequested: {
            search.field.focus = false
            view.forceActiveFocus()
        }
    }

    // Back on this screen with a selection far down: it shows three rows above it.
    Component.onCompleted: {
        if (screen.categoryIndex > 10)
            categoryList.positionViewAtIndex(screen.categoryIndex - 3, ListView.Beginning)
        if (screen.channelIndex > 10)
            channelList.positionViewAtIndex(screen.channelIndex - 3, ListView.Beginning)
    }

    Keys.onPressed: event => {
        event.accepted = screen.handleKeyboard(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
    }

    Item {
        id: browser
        anchors.fill: parent
        visible: !screen.fullScreen

        HeaderView {
            id: header
            anchors { left: parent.left; top: parent.top; leftMargin: 20; topMargin: 20 }
            width: implicitWidth
            title: Strings.live_tv
            onBack: screen.goBack()
        }
        SearchView {
            id: search
            anchors { left: header.right; verticalCenter: header.verticalCenter; leftMargin: view.large ? 200 : 100 }
            width: 400
            kind: "channel"
            compact: true
            leavesByKeys: true
            onLeaveRequested: intoResults => screen.leaveSearch(intoResults)
        }
        Rectangle {
            anchors { fill: settings; margins: -6 }
            radius: 6
            color: AppColors.transparent
            border.width: 2
            border.color: screen.paneButton === ChannelsScreen.SettingsButton ? AppColors.white : AppColors.transparent
        }
        PlayerIconButton {
            id: settings
            anchors { right: parent.right; verticalCenter: header.verticalCenter; rightMargin: 30 }
            size: 30
            iconName: "setting.svg"
            name: Strings.settings
            onClicked: screen.openSettings()
        }

        LoadingWidget {
            anchors.centerIn: panes
            visible: screen.loading
        }

        Row {
            id: panes
            visible: !screen.loading
            anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; topMargin: 20 }
            readonly property real part: width / 13

            CategoryListView {
                id: categoryList
                width: panes.part * 4
                height: panes.height
                model: screen.categories
                selectedIndex: screen.categoryIndex
                active: screen.categoryPaneActive
                firstMovable: screen.firstMovableCategory
                onCategoryClicked: index => screen.clickCategory(index)
                onCategoryMoved: (from, to) => screen.moveCategory(from, to)
            }
            ListView {
                id: channelList
                width: panes.part * 5
                height: panes.height
                clip: true
                spacing: 4
                model: screen.channels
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
                    current: channelId === screen.channelId
                    highlighted: index === screen.channelIndex && !screen.categoryPaneActive
                    onClicked: screen.clickChannel(index)
                }
            }
            Column {
                width: panes.part * 4
                spacing: 20
                ChannelPlayerView {
                    id: preview
                    width: parent.width
                    height: width * 9 / 16
                    channelPlayer: screen.fullScreen ? null : screen.player
                    TapHandler { onTapped: screen.tapPreview() }
                    Accessible.role: Accessible.Button
                    Accessible.name: "Watch full screen"
                    Accessible.onPressAction: screen.tapPreview()
                }
                Text {
                    x: 20
                    width: parent.width - 40
                    text: screen.channelTitle
                    color: AppColors.white
                    font: AppFonts.titleLarge
                    wrapMode: Text.Wrap
                    maximumLineCount: screen.programmes.length > 0 ? 2 : 6
                    elide: Text.ElideRight
                }
                Text {
                    x: 20
                    visible: screen.guideImport.active && screen.programmes.length === 0
                    text: Strings.epg + (screen.guideImport.percent >= 0 ? " " + screen.guideImport.percent + "%" : " …")
                    color: AppColors.dim
                    font: AppFonts.titleMedium
                }
                Column {
                    x: 20
                    width: parent.width - 40
                    spacing: 6
                    Repeater {
                        model: Math.min(4, screen.programmes.length)
                        ProgramItem {
                            required property int index
                            readonly property var programme: screen.programmes[index]
                            time: programme.time
                            title: programme.title
                            current: programme.current
                        }
                    }
                }
                Row {
                    x: 20
                    spacing: 20
                    visible: screen.channelTitle !== ""
                    HoverIconBtn {
                        width: 200
                        height: 50
                        iconName: screen.channelLiked ? "liked_on.svg" : "liked_off.svg"
                        hoverColor: AppColors.amber
                        borderColor: screen.paneButton === ChannelsScreen.FavoriteButton ? AppColors.white : AppColors.transparent
                        title: screen.channelLiked ? Strings.remove_favorites : Strings.add_to_favorite
                        onClicked: screen.toggleFavorite()
                    }
                    HoverIconBtn {
                        width: 150
                        height: 50
                        iconName: "epg.svg"
                        borderColor: screen.paneButton === ChannelsScreen.GuideButton ? AppColors.white : AppColors.transparent
                        title: Strings.epg
                        onClicked: screen.openGuide()
                    }
                }
            }
        }
    }

    ChannelPlayerView {
        anchors.fill: parent
        visible: screen.fullScreen
        channelPlayer: screen.fullScreen ? screen.player : null
        topInset: view.titleBarInset
    }
}

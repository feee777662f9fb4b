pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Norvel

// The overlay over a player's video: the status (spinner, no signal), and while the
// pointer moves over it the top bar (back), the middle bar (volume, picture in
// picture) and the bottom bar (title or channel, seek bar, times, the seven
// transport buttons, full screen, the episode list). The side panel comes in from
// the right edge. In picture-in-picture mode the whole picture moves the window and
// only the exit button shows. Draws its controller (PlayerOverlay) and forwards
// the pointer; keys reach the controller through the page.
Item {
    id: root
    required property PlayerOverlay overlay
    // What the window draws over the top of the picture (its title bar): the top bar goes below it.
    property real topInset: 0
    readonly property bool pictureMode: overlay.pictureInPicture
    readonly property bool barsShown: overlay.controlsVisible && !pictureMode && !overlay.hideControls

    // The status layer.
    LoadingWidget {
        anchors.centerIn: parent
        visible: root.overlay.showsSpinner
    }
    NosignalWidget {
        anchors.fill: parent
        visible: root.overlay.showsNoSignal
    }

    // The pointer anywhere over the overlay, its buttons included, shows the controls;
    // leaving it hides them.
    HoverHandler {
        enabled: !root.overlay.hideControls
        onPointChanged: if (hovered) root.overlay.pointerActivity()
        onHoveredChanged: if (!hovered) root.overlay.pointerLeft()
    }

    // Taps show the controls; in picture-in-picture mode a drag moves the window: the
    // window manager or compositor moves it where it can (a Wayland client cannot place
    // its window), else we do.
    MouseArea {
        id: pointer
        anchors.fill: parent
        enabled: !root.overlay.hideControls
        property point pressedAt
        property point windowAt
        property bool dragging: false
        property bool manual: false
        onPositionChanged: mouse => {
            if (!root.pictureMode || !pressed)
                return
            const now = mapToGlobal(mouse.x, mouse.y)
            if (!dragging && Math.abs(now.x - pressedAt.x) + Math.abs(now.y - pressedAt.y) >= 4) {
                dragging = true
                manual = !root.Window.window.startSystemMove()
            }
            if (dragging && manual) {
                root.Window.window.x = windowAt.x + now.x - pressedAt.x
                root.Window.window.y = windowAt.y + now.y - pressedAt.y
            }
        }
        onPressed: mouse => {
            pressedAt = mapToGlobal(mouse.x, mouse.y)
            windowAt = Qt.point(root.Window.window.x, root.Window.window.y)
            dragging = false
        }
        onClicked: root.overlay.pointerActivity()
        onDoubleClicked: if (!root.pictureMode) root.overlay.toggleFullScreen()
        onWheel: wheel => {
            if (wheel.angleDelta.y > 0)
                root.overlay.volumeUp()
            else if (wheel.angleDelta.y < 0)
                root.overlay.volumeDown()
        }
    }

    // Top bar.
    BackBtn {
        anchors { left: parent.left; top: parent.top; leftMargin: 20; topMargin: 20 + root.topInset }
        visible: root.barsShown
        onClicked: root.overlay.goBack()
    }

    // Middle bar: volume on the left, picture in picture on the right, over the bottom bar.
    PlayerVolumeColumn {
        anchors { left: parent.left; bottom: bottomBar.top; leftMargin: 20; bottomMargin: 20 }
        visible: root.barsShown
        overlay: root.overlay
    }
    PlayerIconButton {
        anchors { right: parent.right; bottom: bottomBar.top; rightMargin: 50; bottomMargin: 20 }
        visible: root.barsShown
        iconName: "pip_in.svg"
        name: "Picture in picture"
        onClicked: root.overlay.setPictureInPicture(true)
    }

    // Bottom bar.
    Rectangle {
        id: bottomBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 50; rightMargin: 50; bottomMargin: 20 }
        visible: root.barsShown
        height: bottomColumn.height + 30
        radius: 12
        color: AppColors.playerBar
        // Presses between the buttons stay on the bar.
        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: bottomColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 15 }
            spacing: 6

            PlayerChannelInfo {
                width: parent.width
                visible: root.overlay.hasChannel
                overlay: root.overlay
            }
            Text {
                width: parent.width
                visible: !root.overlay.hasChannel
                text: root.overlay.title
                color: AppColors.white
                font: AppFonts.forText(AppFonts.headlineMedium, root.overlay.title)
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            PlayerSeekBar {
                width: parent.width
                height: 20
                visible: root.overlay.hasSeekBar
                position: root.overlay.position
                duration: root.overlay.duration
                onSeekRequested: seconds => root.overlay.seekTo(seconds)
            }
            Item {
                width: parent.width
                height: times.visible ? times.height : liveLine.height
                Item {
                    id: times
                    visible: root.overlay.programme.indicator === PlayerProgrammeLine.Times
                    width: parent.width
                    height: positionText.height
                    Text {
                        id: positionText
                        text: root.overlay.positionText
                        color: AppColors.white
                        font: AppFonts.resized(AppFonts.bodyLarge, 20)
                    }
                    Text {
                        anchors.right: parent.right
                        text: root.overlay.durationText
                        color: AppColors.white
                        font: AppFonts.resized(AppFonts.bodyLarge, 20)
                    }
                }
                PlayerProgrammeLineView {
                    id: liveLine
                    visible: !times.visible
                    width: parent.width
                    programme: root.overlay.programme
                }
            }
            Item {
                width: parent.width
                height: 50
                Row {
                    id: transport
                    anchors.centerIn: parent
                    spacing: Math.max(10, (parent.width - 2 * 60 - 7 * 40) / 7)
                    PlayerIconButton { iconName: "subtitle.svg"; name: "Subtitles"; onClicked: root.overlay.chooseSubtitle() }
                    PlayerIconButton { iconName: "skip_previous.svg"; name: "Previous"; onClicked: root.overlay.skip(false) }
                    PlayerIconButton { iconName: "rewind_10.svg"; name: "Back 10 seconds"; onClicked: root.overlay.seekBack() }
                    PlayerIconButton {
                        iconName: root.overlay.paused ? "play.svg" : "pause.svg"
                        name: root.overlay.paused ? "Play" : "Pause"
                        onClicked: root.overlay.playPause()
                    }
                    PlayerIconButton { iconName: "forward_10.svg"; name: "Forward 10 seconds"; onClicked: root.overlay.seekForward() }
                    PlayerIconButton { iconName: "skip_next.svg"; name: "Next"; onClicked: root.overlay.skip(true) }
                    PlayerIconButton { iconName: "audio_track.svg"; name: "Audio"; onClicked: root.overlay.chooseAudio() }
                }
                PlayerIconButton {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    iconName: root.overlay.fullScreen ? "fullscreen_exit.svg" : "fullscreen.svg"
                    name: "Full screen"
                    onClicked: root.overlay.toggleFullScreen()
                }
            }
            PlayerIconButton {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.overlay.showsListButton
                iconName: "arrow_down.svg"
                name: "Episodes"
                onClicked: root.overlay.showList()
            }
        }
    }

    // Picture-in-picture mode: the one way out.
    PlayerIconButton {
        anchors { left: parent.left; top: parent.top; margins: 6 }
        visible: root.pictureMode && root.overlay.controlsVisible
        iconName: "pip_out.svg"
        name: "Leave picture in picture"
        onClicked: root.overlay.setPictureInPicture(false)
    }

    PlayerSidePanelView {
        parent: root
        choices: root.overlay.sidePanel
        interactive: root.visible && !root.pictureMode && !root.overlay.hideControls
    }
}

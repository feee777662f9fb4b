pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Norvel

// One movie or episode in the whole window: the video, its overlay and, for an
// episode, the strip of its season. Keys go to the controller.
PageView {
    id: view
    controller: player
    showTitleBar: player.titleBarShown && !player.overlay.fullScreen

    PlayerScreen {
        id: player
    }

    Keys.onPressed: event => {
        event.accepted = player.handleKeyboard(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
    }

    Rectangle {
        anchors.fill: parent
        color: AppColors.black
    }
    MpvVideoItem {
        anchors.fill: parent
        engine: player.engine
    }
    PlayerOverlayView {
        anchors.fill: parent
        overlay: player.overlay
        Binding {
            target: player.overlay
            property: "window"
            value: view.Window.window
        }
    }
    PlayerEpisodListView {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        strip: player.episodeList
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Norvel

// One movie or episode in the whole window: the video, its overlay and, for an
// episode, the strip of its season. Keys go to the controller.
PageView {
    id: view
    readonly property PlayerScreen screen: controller as PlayerScreen
    showTitleBar: view.screen.titleBarShown && !view.screen.overlay.fullScreen

    Keys.onPressed: event => {
        event.accepted = view.screen.handleKeyboard(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
    }

    Rectangle {
        anchors.fill: parent
        color: AppColors.black
    }
    MpvVideoItem {
        anchors.fill: parent
        engine: view.screen.engine
    }
    PlayerOverlayView {
        anchors.fill: parent
        overlay: view.screen.overlay
        Binding {
            target: view.screen.overlay
            property: "window"
            value: view.Window.window
        }
    }
    PlayerEpisodListView {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        strip: view.screen.episodeList
    }
}

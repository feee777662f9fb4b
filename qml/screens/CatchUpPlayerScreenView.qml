import QtQuick
import QtQuick.Window
import Norvel

// A past programme in the whole window: the channel player in catch-up mode.
PageView {
    id: view
    readonly property CatchUpPlayerScreen screen: controller as CatchUpPlayerScreen
    showTitleBar: !(view.screen.player && view.screen.player.overlay && view.screen.player.overlay.fullScreen)

    Keys.onPressed: event => {
        event.accepted = view.screen.handleKeyboard(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
    }

    ChannelPlayerView {
        anchors.fill: parent
        channelPlayer: view.screen.player
    }
}

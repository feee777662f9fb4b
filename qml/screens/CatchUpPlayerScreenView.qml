import QtQuick
import QtQuick.Window
import Norvel

// A past programme in the whole window: the channel player in catch-up mode.
PageView {
    id: view
    controller: player
    showTitleBar: !(player.player && player.player.overlay && player.player.overlay.fullScreen)

    CatchUpPlayerScreen {
        id: player
    }

    Keys.onPressed: event => {
        event.accepted = player.handleKeyboard(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
    }

    ChannelPlayerView {
        anchors.fill: parent
        channelPlayer: player.player
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Norvel

// A channel's picture with its overlay, or a black area while the video is off.
// Draws its controller (ChannelPlayer).
Item {
    id: root
    property ChannelPlayer channelPlayer: null
    // What something drawn over the top of the picture covers (the window's title bar).
    property real topInset: 0

    Rectangle {
        anchors.fill: parent
        color: AppColors.black
    }
    MpvVideoItem {
        anchors.fill: parent
        visible: root.channelPlayer !== null && root.channelPlayer.showVideo
        engine: root.channelPlayer ? root.channelPlayer.engine : null
    }
    // The overlay exists only while the video shows.
    Repeater {
        model: root.channelPlayer && root.channelPlayer.overlay ? [root.channelPlayer.overlay] : []
        PlayerOverlayView {
            id: overlayView
            required property PlayerOverlay modelData
            width: root.width
            height: root.height
            overlay: modelData
            topInset: root.topInset
            Binding {
                target: overlayView.modelData
                property: "window"
                value: root.Window.window
            }
        }
    }
}

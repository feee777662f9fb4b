pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Norvel

// The season's episodes in a band over the lower part of the video; the strip's
// controller (PlayerEpisodList) owns the current card and the keys.
Rectangle {
    id: root
    required property PlayerEpisodList strip
    readonly property bool large: WindowMetrics.isFullScreen(Window.width, Window.height)

    height: large ? 260 : 240
    color: AppColors.stripBand

    function scrollTo(first) {
        scroll.to = Math.max(0, Math.min(first * list.cardStep, list.contentWidth - list.width))
        scroll.restart()
    }

    NumberAnimation {
        id: scroll
        target: list
        property: "contentX"
        duration: 300
        easing.type: Easing.InOutQuad
    }

    Connections {
        target: root.strip
        function onScrollRequested(first) { root.scrollTo(first) }
    }

    ListView {
        id: list
        objectName: "episodeStrip"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10 }
        height: root.large ? 210 : 130
        orientation: ListView.Horizontal
        clip: true
        model: root.strip.episodes
        readonly property real cardStep: (root.large ? 210 : 190)
        delegate: PlayerEpisodItem {
            required property var modelData
            required property int index
            title: modelData.title
            icon: modelData.icon
            large: root.large
            current: index === root.strip.currentIndex
            onClicked: root.strip.choose(index)
        }
        Component.onCompleted: {
            const first = root.strip.openingScrollTarget()
            if (first >= 0)
                root.scrollTo(first)
        }
    }

    PlayerIconButton {
        anchors { top: list.bottom; topMargin: 5; horizontalCenter: parent.horizontalCenter }
        iconName: "arrow_down.svg"
        name: "Close episodes"
        onClicked: root.strip.close()
    }
}

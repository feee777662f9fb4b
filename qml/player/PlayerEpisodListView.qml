pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Norvel

// The season's episodes in a band over the lower part of the video; the strip's
// controller (PlayerEpisodList) owns the current card and the keys. Shown while
// there is one.
Rectangle {
    id: root
    property PlayerEpisodList strip: null
    visible: strip !== null
    readonly property bool large: WindowMetrics.isFullScreen(Window.width, Window.height)

    implicitHeight: large ? 260 : 240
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
    // Each opening is a new strip: it starts at its first card, or near the current one.
    onStripChanged: {
        list.contentX = 0
        if (root.strip && root.strip.openingScrollTarget() >= 0)
            openingScroll.restart()
    }
    // After the first layout of the new cards.
    Timer {
        id: openingScroll
        interval: 0
        onTriggered: if (root.strip) root.scrollTo(root.strip.openingScrollTarget())
    }

    ListView {
        id: list
        objectName: "episodeStrip"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10 }
        height: root.large ? 210 : 130
        orientation: ListView.Horizontal
        clip: true
        model: root.strip ? root.strip.episodes : []
        readonly property real cardStep: (root.large ? 210 : 190)
        delegate: PlayerEpisodItem {
            required property var modelData
            required property int index
            title: modelData.title
            icon: modelData.icon
            large: root.large
            current: root.strip !== null && index === root.strip.currentIndex
            onClicked: if (root.strip) root.strip.choose(index)
        }
    }

    PlayerIconButton {
        anchors { top: list.bottom; topMargin: 5; horizontalCenter: parent.horizontalCenter }
        iconName: "arrow_down.svg"
        name: "Close episodes"
        onClicked: if (root.strip) root.strip.close()
    }
}

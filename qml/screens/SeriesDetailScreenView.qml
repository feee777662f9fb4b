pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Norvel

// One series: over its cover on the left the title, rating, description, Trailer
// and the favourite toggle; on the right director, cast, the season chips and the
// selected season's episodes. Draws its controller (SeriesDetailScreen) and
// forwards keys and clicks.
PageView {
    id: view
    readonly property SeriesDetailScreen screen: controller as SeriesDetailScreen
    readonly property bool large: WindowMetrics.isFullScreen(Window.width, Window.height)

    Connections {
        target: view.screen
        function onHighlightChanged() {
            if (view.screen.highlightedChip >= 0)
                chips.positionViewAtIndex(view.screen.highlightedChip, ListView.Contain)
            if (view.screen.highlightedEpisode >= 0)
                episodes.positionViewAtIndex(view.screen.highlightedEpisode, ListView.Contain)
        }
    }

    Keys.onPressed: event => {
        event.accepted = view.screen.handleKeyboard(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
    }

    Item {
        id: left
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: parent.width / 2

        NetworkImage {
            anchors.fill: parent
            visible: view.screen.cover !== ""
            source: view.screen.cover
        }
        Rectangle {
            anchors.fill: parent
            color: AppColors.veil
        }
        Column {
            anchors { fill: parent; margins: 20 }
            spacing: 20

            HeaderView {
                width: parent.width
                title: view.screen.title
                onBack: view.screen.goBack()
            }
            StarBar {
                value: view.screen.stars
                starSize: 26
            }
            Rectangle {
                width: parent.width
                height: 1
                color: AppColors.dim
            }
            Text {
                width: parent.width
                text: view.screen.description
                wrapMode: Text.Wrap
                maximumLineCount: 6
                elide: Text.ElideRight
                color: AppColors.dim
                font.family: AppFonts.bodyLarge.family
                font.weight: AppFonts.bodyLarge.weight
                font.pixelSize: view.large ? 20 : 18
                font.italic: true
            }
            HighlightBtn {
                visible: view.screen.trailerShown
                width: parent.width
                height: 55
                iconName: "playlists.svg"
                title: Strings.trailer
                highlighted: view.screen.highlightedButton === DetailButton.Trailer
                onClicked: view.screen.openTrailer()
            }
            FavoriteBtn {
                width: parent.width
                height: 55
                liked: view.screen.liked
                highlighted: view.screen.highlightedButton === DetailButton.Favorite
                onClicked: view.screen.toggleFavorite()
            }
        }
    }

    Column {
        id: right
        anchors { left: left.right; right: parent.right; top: parent.top; bottom: parent.bottom; margins: 20; topMargin: 30 }
        spacing: 15

        Text {
            width: parent.width
            text: Strings.director + " :  " + view.screen.director
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: AppColors.white
            font: AppFonts.titleMedium
        }
        Text {
            width: parent.width
            text: Strings.cast + " :  " + view.screen.cast
            wrapMode: Text.Wrap
            maximumLineCount: 4
            elide: Text.ElideRight
            color: AppColors.dim
            font: AppFonts.bodyLarge
        }
        ListView {
            id: chips
            width: parent.width
            height: 60
            orientation: ListView.Horizontal
            spacing: 10
            clip: true
            model: view.screen.seasonChips
            delegate: HighlightBtn {
                required property string modelData
                required property int index
                y: (chips.height - height) / 2
                height: 44
                radius: 22
                title: modelData
                fillColor: index === view.screen.selectedSeason ? AppColors.accent : AppColors.tile
                highlighted: index === view.screen.highlightedChip
                onClicked: view.screen.selectSeason(index)
            }
        }
        ListView {
            id: episodes
            width: parent.width
            height: right.height - y
            spacing: 8
            clip: true
            model: view.screen.episodes
            delegate: EpisodItem {
                required property var modelData
                required property int index
                width: ListView.view.width
                title: modelData.title
                icon: modelData.icon
                progress: modelData.progress
                selected: index === view.screen.selectedEpisode
                highlighted: index === view.screen.highlightedEpisode
                actionHighlighted: index === view.screen.otherPlayerEpisode
                onClicked: view.screen.openEpisode(index)
                onActionClicked: view.screen.openEpisodeInOtherPlayer(index)
            }
        }
    }

    LoadingWidget {
        anchors.centerIn: parent
        visible: view.screen.loading
    }
}

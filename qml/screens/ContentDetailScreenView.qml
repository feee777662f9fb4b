pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Norvel

// One movie before it plays: poster, genre, title, rating, duration, director, age
// and description, with the other player's button, Trailer, Watch Now and the
// favourite toggle. Draws its controller (ContentDetailScreen) and forwards keys and
// clicks.
PageView {
    id: view
    readonly property ContentDetailScreen screen: controller as ContentDetailScreen
    readonly property bool large: WindowMetrics.isFullScreen(Window.width, Window.height)
    readonly property real buttonWidth: large ? 280 : 230
    readonly property real buttonHeight: large ? 65 : 55

    Keys.onPressed: event => {
        event.accepted = view.screen.handleKeyboard(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
    }

    HeaderView {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 20; topMargin: 20 }
        title: view.screen.title
        onBack: view.screen.goBack()
    }

    Row {
        id: block
        anchors { left: parent.left; right: parent.right; top: header.bottom; leftMargin: 40; rightMargin: 40; topMargin: 30 }
        height: view.large ? 600 : 450
        spacing: 40

        NetworkImage {
            id: poster
            objectName: "content-" + view.screen.contentId
            height: block.height
            width: height * 0.8
            source: view.screen.loading ? "" : view.screen.cover
        }

        Item {
            width: block.width - poster.width - block.spacing
            height: block.height

            Column {
                id: details
                anchors { left: parent.left; right: parent.right; top: parent.top }
                spacing: 14

                Text {
                    width: parent.width
                    text: view.screen.genre
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: AppColors.dim
                    font: AppFonts.titleMedium
                }
                Item {
                    width: parent.width
                    height: Math.max(title.height, rating.height)
                    Text {
                        id: title
                        anchors { left: parent.left; right: rating.left; rightMargin: 20 }
                        text: view.screen.title
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: AppColors.white
                        font: AppFonts.forText(AppFonts.headlineLarge, view.screen.title)
                    }
                    Column {
                        id: rating
                        anchors.right: parent.right
                        spacing: 6
                        Text {
                            anchors.right: parent.right
                            text: view.screen.ratingText
                            color: AppColors.white
                            font: AppFonts.titleLarge
                        }
                        StarBar {
                            value: view.screen.stars
                        }
                    }
                }
                Row {
                    anchors.left: parent.left
                    spacing: 8
                    AppIcon {
                        iconName: "timer.svg"
                        height: 20
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        text: view.screen.duration
                        color: AppColors.dim
                        font: AppFonts.titleMedium
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                Row {
                    anchors.left: parent.left
                    spacing: 15
                    Text {
                        text: Strings.director + " : " + view.screen.director
                        color: AppColors.dim
                        font: AppFonts.titleMedium
                    }
                    Rectangle {
                        width: 1
                        height: 18
                        color: AppColors.dim
                    }
                    Text {
                        text: Strings.age + " : " + view.screen.ageText
                        color: AppColors.dim
                        font: AppFonts.titleMedium
                    }
                }
                Text {
                    width: parent.width
                    text: view.screen.description
                    wrapMode: Text.Wrap
                    maximumLineCount: view.large ? 10 : 8
                    elide: Text.ElideRight
                    color: AppColors.dim
                    font: AppFonts.forText(AppFonts.resized(AppFonts.bodyLarge, view.large ? 20 : 18), view.screen.description)
                }
            }

            Row {
                id: buttonRow
                anchors { left: parent.left; bottom: parent.bottom }
                spacing: 20
                // Four buttons with the trailer's: narrower where the full width would not fit.
                readonly property int count: view.screen.trailerShown ? 4 : 3
                readonly property real buttonWidth: Math.min(view.buttonWidth, (parent.width - (count - 1) * spacing) / count)
                HighlightBtn {
                    width: buttonRow.buttonWidth
                    height: view.buttonHeight
                    iconName: "other_player.svg"
                    title: Strings.other_player
                    highlighted: view.screen.highlightedButton === DetailButton.OtherPlayer
                    onClicked: view.screen.openInOtherPlayer()
                }
                HighlightBtn {
                    visible: view.screen.trailerShown
                    width: buttonRow.buttonWidth
                    height: view.buttonHeight
                    iconName: "playlists.svg"
                    title: Strings.trailer
                    highlighted: view.screen.highlightedButton === DetailButton.Trailer
                    onClicked: view.screen.openTrailer()
                }
                HighlightBtn {
                    width: buttonRow.buttonWidth
                    height: view.buttonHeight
                    iconName: "play.svg"
                    title: Strings.watch_now
                    highlighted: view.screen.highlightedButton === DetailButton.WatchNow
                    onClicked: view.screen.watchNow()
                }
                FavoriteBtn {
                    width: buttonRow.buttonWidth
                    height: view.buttonHeight
                    liked: view.screen.liked
                    highlighted: view.screen.highlightedButton === DetailButton.Favorite
                    onClicked: view.screen.toggleFavorite()
                }
            }
        }
    }

    LoadingWidget {
        anchors.centerIn: parent
        visible: view.screen.loading
    }
}

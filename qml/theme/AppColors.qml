pragma Singleton
import QtQuick

// Every colour the app draws with, named once; views take their colours from
// here only. QML colours are "#AARRGGBB" when they carry an alpha.
QtObject {
    readonly property color base: "#1B1928"          // window background
    readonly property color titleBar: "#1F000000"    // black at 12 %: the title bar over the base
    readonly property color panel: "#14131A"         // dialog boxes, dialog buttons
    readonly property color tile: "#D5211F2C"        // tiles and plain buttons
    readonly property color tileStreakTop: "#5A47479D"     // light streaks of a highlighted home tile
    readonly property color tileStreakBottom: "#4047479D"
    readonly property color border: "#201F27"        // dialog frames and lines
    readonly property color white: "#FFFFFF"         // text, icons, text field fill
    readonly property color dim: "#B3FFFFFF"         // white at 70 %: text and icons at rest
    readonly property color black: "#000000"         // text typed into white fields
    readonly property color transparent: "transparent"
    readonly property color red: "#F44336"           // invalid input, the close button while pressed, watched part of an episode
    readonly property color redAccent: "#FF5252"     // the close button under the mouse
    readonly property color blue: "#2196F3"          // minimise and maximise while pressed
    readonly property color blueAccent: "#448AFF"    // minimise and maximise under the mouse
    readonly property color amber: "#FFC107"         // notification dates

    readonly property color dialogBarrier: "#F4000000"
    readonly property color yesNoBarrier: "#F90C0C0C"
    readonly property color blackHint: "#8A000000"   // black at 54 %: input hints, the progress barrier
    readonly property color noConnectBackdrop: "#DE000000"  // black at 87 %
    readonly property color toastFill: "#43000000"          // black at 30 % of 87 %

    readonly property color dialogBtnBorder: "#DC1B1924"   // unselected dialog button
    readonly property color accent: "#47479D"              // hovered text button, selected text
    readonly property color hoverText: "#B64605"           // text of a hovered text button
    readonly property color shadowDark: "#61000000"        // black at 38 %
    readonly property color shadowLight: "#14FFFFFF"

    readonly property color rowHighlight: "#33607D8B"      // blue-grey at 20 %
    readonly property color rowFill: "#1AFFFFFF"           // white at 10 %
    readonly property color deviceValue: "#1ABEB4"         // the settings screen's MAC address and device key
    readonly property color switchOn: "#4CAF50"            // a switch's track when on
    readonly property color switchOff: "#61FFFFFF"         // white at 38 %: a switch's track when off

    readonly property color notificationPanel: "#FA211F2C"
    readonly property color entryFill: "#0DFFFFFF"         // white at 5 %: a notification entry
    readonly property color entryHover: "#1FFFFFFF"        // white at 12 %: the entry under the mouse

    readonly property color lockFill: "#E10C89AF"

    readonly property color searchFill: "#992E2E35"
    readonly property color searchBorder: "#3DFFFFFF"      // white at 24 %

    readonly property color placeholderFill: "#9BB4B0B0"

    // The playlist screen.
    readonly property color playlistTile: "#211E2E"
    readonly property color playlistTileSelected: "#2A273B"
    readonly property color connectedBadge: "#2E9D4F"      // green: the connected playlist
    readonly property color portalText: "#1ABEB4"          // teal: the portal's hint
    readonly property color activeTab: "#44E6E3"           // the form's active tab
    readonly property color formButton: "#1FFFFFFF"        // white at 12 %

    // The player.
    readonly property color playerBar: "#CC14131A"        // the bottom bar's rounded box
    readonly property color playerShade: "#66000000"       // behind the top and middle bars
    readonly property color sidePanel: "#E6211F2C"         // the side panel, translucent
    readonly property color liveMark: "#E53935"            // the "Live" box
    readonly property color trackWhite: "#3DFFFFFF"        // white at 24 %: seek track, buffered part, the rest of a programme
    readonly property color stripBand: "#DE000000"         // black at 87 %: the episode strip
    readonly property color episodeTitleFill: "#573B38"
    readonly property color currentCard: "#B64605"         // the current episode card's frame
    readonly property color categoryHover: "#1AB64605"      // the selection orange at 10 %
    readonly property color channelHover: "#4DB64605"       // the selection orange at 30 %
    readonly property color paneLine: "#201F27"
    readonly property color weekday: "#99FFFFFF"           // white at 60 %: a catch-up day's weekday

    // The detail screens.
    readonly property color star: "#FFC107"                // the rating stars
    readonly property color veil: "#B3000000"              // black at 70 %: over a series' cover
}

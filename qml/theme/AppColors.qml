pragma Singleton
import QtQuick

// Every colour the shared controls and dialogs draw with, named once.
// QML colours are "#AARRGGBB" when they carry an alpha.
QtObject {
    readonly property color base: "#1B1928"          // window background
    readonly property color panel: "#14131A"         // dialog boxes, dialog buttons
    readonly property color tile: "#D5211F2C"        // tiles and plain buttons
    readonly property color tileStreakTop: "#5A47479D"     // light streaks of a highlighted home tile
    readonly property color tileStreakBottom: "#4047479D"
    readonly property color border: "#201F27"        // dialog frames and lines
    readonly property color white: "#FFFFFF"
    readonly property color dim: "#B3FFFFFF"         // white at 70 %
    readonly property color black: "#000000"
    readonly property color error: "#F44336"         // invalid input

    readonly property color dialogBarrier: "#F4000000"
    readonly property color yesNoBarrier: "#F90C0C0C"
    readonly property color progressBarrier: "#8A000000"
    readonly property color noConnectBackdrop: "#DE000000"  // black at 87 %
    readonly property color toastFill: "#43000000"          // black at 30 % of 87 %

    readonly property color dialogBtnBorder: "#DC1B1924"   // unselected dialog button
    readonly property color hoverFill: "#47479D"           // hovered text button
    readonly property color hoverText: "#B64605"
    readonly property color shadowDark: "#61000000"        // black at 38 %
    readonly property color shadowLight: "#14FFFFFF"

    readonly property color rowHighlight: "#33607D8B"      // blue-grey at 20 %
    readonly property color rowFill: "#1AFFFFFF"           // white at 10 %

    readonly property color inputFill: "#FFFFFF"
    readonly property color inputText: "#000000"
    readonly property color inputHint: "#8A000000"         // black at 54 %
    readonly property color lockFill: "#E10C89AF"

    readonly property color searchFill: "#992E2E35"
    readonly property color searchBorder: "#3DFFFFFF"      // white at 24 %

    readonly property color placeholderFill: "#9BB4B0B0"
}

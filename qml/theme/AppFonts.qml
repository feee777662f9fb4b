pragma Singleton
import QtQuick
import Norvel

// The app's text styles. Sizes are pixels; weights are the CSS numbers, which
// Font.Weight shares. Glyphs Roboto lacks (Arabic, Hebrew, Devanagari, Thai,
// Chinese, Japanese, Korean...) come from the Noto faces the app makes Roboto's
// substitutes at start (src/ui/shell/app_fonts_loader.cpp).
QtObject {
    readonly property string family: "Roboto"

    readonly property int fontWeightLight: Font.ExtraLight     // 200
    readonly property int fontWeightRegular: Font.Light        // 300
    readonly property int fontWeightMedium: Font.Medium        // 500
    readonly property int fontWeightBold: Font.Bold            // 700
    readonly property int fontWeightExtraBold: Font.ExtraBold  // 800, the yes/no question

    readonly property font headlineLarge: Qt.font({ family: family, weight: fontWeightBold, pixelSize: 32, letterSpacing: spaced(0.4) })
    readonly property font headlineMedium: Qt.font({ family: family, weight: fontWeightMedium, pixelSize: 22, letterSpacing: spaced(1.0) })
    readonly property font headlineSmall: Qt.font({ family: family, weight: fontWeightMedium, pixelSize: 18, letterSpacing: spaced(0.4) })
    readonly property font titleLarge: Qt.font({ family: family, weight: fontWeightMedium, pixelSize: 20, letterSpacing: spaced(0.8) })
    readonly property font titleMedium: Qt.font({ family: family, weight: fontWeightMedium, pixelSize: 16, letterSpacing: spaced(0.8) })
    readonly property font titleSmall: Qt.font({ family: family, weight: fontWeightMedium, pixelSize: 14, letterSpacing: spaced(0.8) })
    readonly property font bodyLarge: Qt.font({ family: family, weight: fontWeightRegular, pixelSize: 16, letterSpacing: spaced(0.8) })
    readonly property font bodyMedium: Qt.font({ family: family, weight: fontWeightRegular, pixelSize: 14, letterSpacing: spaced(-0.4) })
    readonly property font bodySmall: Qt.font({ family: family, weight: fontWeightRegular, pixelSize: 12, letterSpacing: spaced(-0.4) })
    readonly property font displayLarge: Qt.font({ family: family, weight: fontWeightLight, pixelSize: 16, letterSpacing: spaced(0.8) })
    readonly property font displayMedium: Qt.font({ family: family, weight: fontWeightLight, pixelSize: 14, letterSpacing: spaced(-0.4) })

    // The styles' letter spacing, none where the language's letters join: spacing
    // would pull an Arabic word or a Devanagari headline apart.
    function spaced(letterSpacing) {
        return Strings.lettersJoin ? 0 : letterSpacing
    }
    // The style for a text of the playlist's (a channel's name, a title), which may be
    // written in a script of its own: without letter spacing where its letters join.
    function forText(style, text) {
        if (style.letterSpacing === 0 || !TextTools.lettersJoin(text))
            return style
        return Qt.font({ family: style.family, weight: style.weight, pixelSize: style.pixelSize, letterSpacing: 0 })
    }

    // A style at another size or weight (a title at 18, a body text at weight 800).
    function resized(style, pixelSize) {
        return Qt.font({ family: style.family, weight: style.weight, pixelSize: pixelSize, letterSpacing: style.letterSpacing })
    }
    function reweighted(style, weight) {
        return Qt.font({ family: style.family, weight: weight, pixelSize: style.pixelSize, letterSpacing: style.letterSpacing })
    }
}

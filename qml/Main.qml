import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Norvel

// The one window: our own frame and title bar, the screens as the navigation
// stack says, and the dialog layer above them.
Window {
    id: window
    title: "Norvel IPTV Pro"
    color: "#1B1928"
    flags: Qt.Window | Qt.FramelessWindowHint
    visible: false

    readonly property bool large: WindowMetrics.isFullScreen(width, height)

    TitleBar {
        id: titleBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        visible: !stack.currentItem || stack.currentItem.showTitleBar !== false
        window: window
    }

    StackView {
        id: stack
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        anchors.top: titleBar.visible ? titleBar.bottom : parent.top
        // Screens change at once; the screens draw their own transitions where they want one.
        pushEnter: null; pushExit: null; popEnter: null; popExit: null; replaceEnter: null; replaceExit: null
        focus: true
        onCurrentItemChanged: if (currentItem) currentItem.forceActiveFocus()
    }

    Component { id: splashView; SplashScreenView {} }
    Component { id: homeView; HomeScreenView {} }
    Component { id: placeholderView; PlaceholderScreenView {} }

    function push(screen) {
        if (screen === "SplashScreen")
            stack.push(splashView)
        else if (screen === "HomeScreen")
            stack.push(homeView)
        else
            stack.push(placeholderView, { screenName: screen })
    }

    Connections {
        target: Navigation
        function onPushed(screen) { window.push(screen) }
        function onPopped(screen) { stack.pop() }
        function onReplacedAll(screen) { stack.clear(); window.push(screen) }
    }

    Component.onCompleted: {
        for (const screen of Navigation.stack)
            push(screen)
    }

    DialogLayer {
        anchors.fill: parent
    }
}

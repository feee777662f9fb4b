import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Norvel

// The one window: our own frame and title bar, the screens as the navigation
// stack says, and the dialog layer above them.
Window {
    id: window
    title: "Norvel IPTV Pro"
    color: AppColors.base
    flags: Qt.Window | Qt.FramelessWindowHint
    visible: false

    // A right-to-left language mirrors everything in the window: rows, grids, panels
    // and drawers, and the arrow keys with them (KeyTools). The video picture is never
    // mirrored, nor is a text in its own direction.
    LayoutMirroring.enabled: WritingDirection.rightToLeft
    LayoutMirroring.childrenInherit: true

    readonly property bool large: WindowMetrics.isFullScreen(width, height)
    readonly property PageView page: stack.currentItem as PageView
    readonly property bool titleBarOverPage: page?.titleBarOverPage ?? false

    TitleBar {
        id: titleBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        z: 1
        visible: window.page?.showTitleBar ?? true
        window: window
    }
    Binding {
        target: window.page
        when: window.page !== null
        property: "titleBarInset"
        value: titleBar.visible && window.titleBarOverPage ? titleBar.height : 0
    }
    Binding {
        target: window.page
        when: window.page !== null
        property: "titleBarHovered"
        value: titleBar.visible && titleBar.hovered
    }

    StackView {
        id: stack
        objectName: "pages"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        anchors.top: titleBar.visible && !window.titleBarOverPage ? titleBar.bottom : parent.top
        // Screens change at once; the screens draw their own transitions where they want one.
        pushEnter: null; pushExit: null; popEnter: null; popExit: null; replaceEnter: null; replaceExit: null
        focus: true
        onCurrentItemChanged: if (currentItem) dialogs.pageShown(currentItem)
    }

    // Pages come from the page table: the router names the page, the table its view
    // and its controller, which is made with the page's arguments before the view.
    function show(page, pageArguments) {
        stack.push(Navigation.viewOf(page), { pageName: page, pageArguments: pageArguments,
                                              controller: Screens.make(page, pageArguments) })
    }

    Connections {
        target: Navigation
        function onPushed(page, pageArguments) { window.show(page, pageArguments) }
        function onPopped(page) { stack.pop() }
        function onReplacedAll(page, pageArguments) { stack.clear(); window.show(page, pageArguments) }
    }

    Component.onCompleted: {
        for (let i = 0; i < Navigation.stack.length; ++i)
            show(Navigation.stack[i], Navigation.argumentsAt(i))
    }

    DialogLayer {
        id: dialogs
        anchors.fill: parent
        fallbackFocus: stack.currentItem
    }
}

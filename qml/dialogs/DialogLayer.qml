import QtQuick
import QtQuick.Window
import Norvel

// Everything the dialog host shows, over the screens: progress, settings panel,
// choice list, yes/no question, the message of a playlist that could not be loaded,
// PIN prompt, no-connection view and toast, in rising order. The top one
// holds the keys; when the last one closes, the keys go back to the item that
// had them before.
Item {
    id: root
    property Item savedFocus: null
    // Where the keys go when the item that had them is gone meanwhile (a list rebuilt
    // under the dialog): the page on top.
    property Item fallbackFocus: null

    function isInside(item) {
        for (let it = item; it; it = it.parent) {
            if (it === root)
                return true
        }
        return false
    }
    function opened() {
        const current = root.Window.activeFocusItem
        if (current && !isInside(current))
            savedFocus = current
        refocus()
    }
    // The open dialog that holds the keys, or null.
    function topDialog() {
        for (const loader of [noConnect, pin, loadFailure, yesNo, choice, panel, progress]) {
            if (loader.item)
                return loader.item
        }
        return null
    }
    // A page shown while a dialog is up (a page that opens with a question, say): the
    // dialog keeps the keys, and the page gets them when the dialog closes.
    function pageShown(page) {
        const dialog = topDialog()
        if (dialog) {
            savedFocus = page
            dialog.forceActiveFocus()
        } else {
            page.forceActiveFocus()
        }
    }
    function refocus() {
        const dialog = topDialog()
        if (dialog) {
            dialog.forceActiveFocus()
            return
        }
        if (savedFocus)
            savedFocus.forceActiveFocus()
        else if (fallbackFocus)
            fallbackFocus.forceActiveFocus()
        savedFocus = null
    }

    Loader {
        id: progress
        anchors.fill: parent
        active: Dialogs.progressVisible
        sourceComponent: Component { ProgressView {} }
        onLoaded: root.opened()
        onActiveChanged: if (!active) root.refocus()
    }
    Loader {
        id: panel
        anchors.fill: parent
        active: Dialogs.panel !== null
        sourceComponent: Component { PanelDialog {} }
        onLoaded: root.opened()
        onActiveChanged: if (!active) root.refocus()
    }
    Loader {
        id: choice
        anchors.fill: parent
        active: Dialogs.choice !== null
        sourceComponent: Component { ChoiceDialogView { choice: Dialogs.choice } }
        onLoaded: root.opened()
        onActiveChanged: if (!active) root.refocus()
    }
    Loader {
        id: yesNo
        anchors.fill: parent
        active: Dialogs.yesNo !== null
        // A question with a title is the player's.
        sourceComponent: Dialogs.yesNo !== null && Dialogs.yesNo.title !== "" ? playerQuestion : plainQuestion
        Component { id: plainQuestion; YesNoAlertWidget { dialog: Dialogs.yesNo } }
        Component { id: playerQuestion; PlayerStopAlertWidget { dialog: Dialogs.yesNo } }
        onLoaded: root.opened()
        onActiveChanged: if (!active) root.refocus()
    }
    Loader {
        id: loadFailure
        anchors.fill: parent
        active: Dialogs.loadFailure !== null
        sourceComponent: Component { LoadFailureView { dialog: Dialogs.loadFailure } }
        onLoaded: root.opened()
        onActiveChanged: if (!active) root.refocus()
    }
    Loader {
        id: pin
        anchors.fill: parent
        active: Dialogs.pin !== null
        sourceComponent: Component { PinCodeWidgetView { dialog: Dialogs.pin } }
        onLoaded: root.opened()
        onActiveChanged: if (!active) root.refocus()
    }
    Loader {
        id: noConnect
        anchors.fill: parent
        active: Dialogs.noConnectVisible
        sourceComponent: Component { NoConnectView {} }
        onLoaded: root.opened()
        onActiveChanged: if (!active) root.refocus()
    }
    ToastView {
        anchors.fill: parent
    }
}

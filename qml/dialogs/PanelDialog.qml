import QtQuick
import Norvel

// A settings dialog: the alert frame with the host's title and size, and the
// content's own view inside, handed the content as `content`. Keys go to the
// host, which closes on Escape and gives the rest to the content; a click
// outside closes without storing.
AlertDialog {
    id: root
    title: Dialogs.panelTitle
    dialogWidth: Dialogs.panelSize.width
    dialogHeight: Dialogs.panelSize.height
    paddingTop: 0
    paddingLeft: 30
    paddingRight: 30
    paddingBottom: 20

    focus: true
    Keys.onPressed: event => {
        Dialogs.panelKey(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
        event.accepted = true
    }
    onDismissed: Dialogs.closePanel()

    Loader {
        id: view
        anchors.fill: parent
        source: Dialogs.panelView
        // A panel that replaces one with the same view keeps the view.
        onLoaded: item.content = Qt.binding(() => Dialogs.panel)
    }
}

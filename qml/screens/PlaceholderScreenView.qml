import QtQuick
import Norvel

// A section that is not built yet: its name and the way back.
PageView {
    id: view

    Keys.onPressed: event => {
        if (KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat) === PhysicalKey.Escape) {
            event.accepted = true
            Navigation.pop()
        }
    }

    readonly property string kind: view.pageArguments && view.pageArguments.kind ? view.pageArguments.kind : ""

    HeaderView {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: view.pageName.replace(/Screen$/, "").replace(/([a-z])([A-Z])/g, "$1 $2")
               + (view.kind !== "" ? " (" + view.kind + ")" : "")
        onBack: Navigation.pop()
    }

    Text {
        anchors.centerIn: parent
        text: view.pageName
        color: AppColors.dim
        font: AppFonts.headlineMedium
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import Norvel

// A settings dialog of rows ticked any number of times (hidden categories, watch
// history): the rows, then "OK", the select-all button and "Cancel", all reached by
// keys. Keys and clicks go to the content; the frame around it belongs to the dialog host.
FocusScope {
    id: root
    property MultiChoiceList content: null

    focus: true
    Keys.onPressed: (event) => {
        if (root.content)
            event.accepted = root.content.handleKeyboard(
                KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
    }

    ListView {
        id: list
        objectName: "checkList"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: buttons.top; bottomMargin: 20 }
        clip: true
        spacing: 2
        boundsBehavior: Flickable.StopAtBounds
        model: root.content ? root.content.titles : []
        delegate: CheckItem {
            id: row
            required property int index
            required property string modelData
            width: ListView.view.width
            title: row.modelData
            // A tick, no coloured frame.
            checkColor: AppColors.transparent
            highlighted: root.content !== null && row.index === root.content.highlighted
            checked: root.content !== null && root.content.checkedRows[row.index] === true
            onClicked: if (root.content) root.content.toggle(row.index)
        }
    }
    Connections {
        target: root.content
        function onHighlightedChanged() {
            if (root.content.highlighted >= 0)
                list.positionViewAtIndex(root.content.highlighted, ListView.Contain)
        }
    }

    Row {
        id: buttons
        anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        spacing: 20
        NormalBtn {
            width: 150
            height: 45
            title: Strings.ok
            highlighted: root.content !== null && root.content.button === MultiChoiceList.OkButton
            onClicked: if (root.content) root.content.ok()
        }
        NormalBtn {
            objectName: "checkListMiddle"
            width: 150
            height: 45
            title: root.content ? root.content.middleTitle : ""
            highlighted: root.content !== null && root.content.button === MultiChoiceList.MiddleButton
            onClicked: if (root.content) root.content.toggleAll()
        }
        NormalBtn {
            width: 150
            height: 45
            title: Strings.cancel
            highlighted: root.content !== null && root.content.button === MultiChoiceList.CancelButton
            onClicked: if (root.content) root.content.cancel()
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import Norvel

// A list of check rows with "OK" and "Cancel", drawn from its controller
// (Dialogs.choice). Keys and clicks go to the controller.
AlertDialog {
    id: root
    property var choice: null
    readonly property int rowCount: choice ? choice.rows.length : 0

    title: choice ? choice.title : ""
    dialogWidth: choice ? choice.dialogWidth : 400
    dialogHeight: choice && choice.dialogHeight > 0 ? choice.dialogHeight : Math.min(50 * rowCount + 250, 600)
    bgColor: choice ? choice.background : AppColors.panel
    paddingLeft: 5
    paddingTop: 0
    paddingRight: 5
    paddingBottom: 15

    focus: true
    Keys.onPressed: (event) => {
        if (root.choice)
            root.choice.handleKey(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
        event.accepted = true
    }
    onDismissed: if (root.choice) root.choice.cancel()

    ListView {
        id: list
        objectName: "choiceList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: buttons.top
        anchors.bottomMargin: 20
        clip: true
        spacing: 2
        boundsBehavior: Flickable.StopAtBounds
        model: root.choice ? root.choice.rows : []
        delegate: CheckItem {
            id: row
            required property int index
            required property string modelData
            width: ListView.view.width
            title: row.modelData
            checkColor: AppColors.white
            highlighted: root.choice !== null && row.index === root.choice.highlighted
            checked: root.choice !== null && row.index === root.choice.marked
            onClicked: if (root.choice) root.choice.mark(row.index)
        }

        NumberAnimation {
            id: scrollAnimation
            target: list
            property: "contentY"
            duration: 300
            easing.type: Easing.InOutQuad
        }

        // After the first layout: glide to the row that puts the marked one in view.
        // (Qt 6.4's qmllint takes Qt.callLater for a property.)
        Component.onCompleted: Qt.callLater(list.scrollToFirstVisible) // qmllint disable type
        function scrollToFirstVisible() {
            if (!root.choice || root.choice.firstVisibleRow <= 0)
                return
            const start = contentY
            positionViewAtIndex(root.choice.firstVisibleRow, ListView.Beginning)
            const end = contentY
            contentY = start
            scrollAnimation.from = start
            scrollAnimation.to = end
            scrollAnimation.restart()
        }
    }

    Connections {
        target: root.choice
        function onHighlightedChanged() {
            scrollAnimation.stop()
            list.positionViewAtIndex(root.choice.highlighted, ListView.Contain)
        }
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        spacing: 15
        HoverIconBtn {
            objectName: "choiceOk"
            visible: !(root.choice && root.choice.choosesAtOnce)
            width: 110
            height: 40
            radius: 4
            title: Strings.ok
            onClicked: if (root.choice) root.choice.ok()
        }
        HoverIconBtn {
            width: 110
            height: 40
            radius: 4
            title: Strings.cancel
            onClicked: if (root.choice) root.choice.cancel()
        }
    }
}

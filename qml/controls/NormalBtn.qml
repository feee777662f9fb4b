import QtQuick
import QtQuick.Layouts
import Norvel

// A text button of up to two centred lines. Hover (or keyboard focus, where a
// view gives it one) only changes its own look.
Item {
    id: root
    property string title: ""
    property bool fillWidth: false
    property font titleFont: AppFonts.titleSmall
    property real shadowSize: 2
    property real cornerRadius: 4
    // The keys are on it where its view keeps the highlight itself.
    property bool highlighted: false
    readonly property bool hovered: mouse.containsMouse
    readonly property bool lit: hovered || activeFocus || highlighted

    signal clicked()

    implicitWidth: label.implicitWidth + 40
    implicitHeight: 45
    Layout.fillWidth: fillWidth

    Accessible.role: Accessible.Button
    Accessible.name: root.title
    Accessible.focusable: true
    Accessible.onPressAction: root.clicked()

    Keys.onReturnPressed: root.clicked()
    Keys.onSpacePressed: root.clicked()

    Item {
        id: face
        anchors.fill: parent
        anchors.margins: root.lit ? 0 : 3
        Behavior on anchors.margins { NumberAnimation { duration: 100 } }

        // Two soft shadows: dark below right, light above left.
        Rectangle {
            width: parent.width + 2 * root.shadowSize
            height: parent.height + 2 * root.shadowSize
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: root.shadowSize
            anchors.verticalCenterOffset: root.shadowSize
            radius: root.cornerRadius + root.shadowSize
            color: AppColors.shadowDark
            opacity: 0.6
        }
        Rectangle {
            width: parent.width + 2 * root.shadowSize
            height: parent.height + 2 * root.shadowSize
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: -root.shadowSize
            anchors.verticalCenterOffset: -root.shadowSize
            radius: root.cornerRadius + root.shadowSize
            color: AppColors.shadowLight
        }
        Rectangle {
            anchors.fill: parent
            radius: root.cornerRadius
            color: root.lit ? AppColors.accent : AppColors.tile
        }
        Text {
            id: label
            anchors.fill: parent
            anchors.margins: 6
            text: root.title
            font: root.titleFont
            color: root.lit ? AppColors.hoverText : AppColors.white
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}

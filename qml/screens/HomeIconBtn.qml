import QtQuick
import Norvel

// One home tile. Tiles 0 to 4 stack the icon above the label; the small ones put it at the left.
Item {
    id: tile
    objectName: "homeTile" + index
    required property int index
    required property string label
    required property string icon
    required property HomeScreen controller
    property bool large: false
    readonly property bool highlighted: controller.highlighted === index
    readonly property bool stacked: index <= 4
    readonly property int iconSize: (index === 0 ? 70 : index <= 4 ? 50 : 30) + (highlighted ? 5 : 0)
    readonly property int labelSize: (highlighted ? [25, 21, 18] : [23, 20, 17])[index === 0 ? 0 : index <= 4 ? 1 : 2]
                                     + (large ? 5 : 0)

    onActiveFocusChanged: controller.tileFocusChanged(index, activeFocus)

    Rectangle {
        id: face
        anchors.fill: parent
        anchors.margins: tile.highlighted ? 3 : 0
        radius: 10
        color: "#D5211F2C"
        border.width: tile.highlighted ? 2 : 0
        border.color: "white"
        // Light streaks along the edges of the highlighted tile.
        gradient: Gradient {
            GradientStop { position: 0.0; color: tile.highlighted ? "#5A47479D" : "#D5211F2C" }
            GradientStop { position: 0.5; color: "#D5211F2C" }
            GradientStop { position: 1.0; color: tile.highlighted ? "#4047479D" : "#D5211F2C" }
        }
        Behavior on anchors.margins { NumberAnimation { duration: 100 } }
    }

    Grid {
        anchors.centerIn: parent
        columns: tile.stacked ? 1 : 2
        spacing: tile.stacked ? 12 : 15
        horizontalItemAlignment: Grid.AlignHCenter
        verticalItemAlignment: Grid.AlignVCenter
        Image {
            source: "qrc:/assets/images/" + tile.icon
            width: tile.iconSize
            height: tile.iconSize
            sourceSize: Qt.size(tile.iconSize, tile.iconSize)
        }
        Text {
            text: tile.label
            color: tile.highlighted ? "white" : Qt.rgba(1, 1, 1, 0.7)
            font.family: "Roboto"
            font.pixelSize: tile.labelSize
            font.weight: tile.highlighted ? Font.Medium : Font.Light
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onEntered: tile.controller.hoverTile(tile.index)
        onExited: tile.controller.unhoverTile(tile.index)
        onClicked: tile.controller.activate(tile.index)
    }
}

import QtQuick
import Norvel

// One home tile. Large and medium tiles stack the icon above the title; small
// ones put it at the left. The controller owns highlight and focus.
Item {
    id: tile
    objectName: "homeTile" + index
    required property int index
    required property string title
    required property string iconName
    required property string size   // "large", "medium", "small"
    required property HomeScreen controller
    property bool large: false
    readonly property bool highlighted: controller.highlighted === index
    readonly property bool stacked: size !== "small"
    readonly property int sizeStep: size === "large" ? 0 : size === "medium" ? 1 : 2
    readonly property int iconSize: [70, 50, 30][sizeStep] + (highlighted ? 5 : 0)
    readonly property int titleSize: (highlighted ? [25, 21, 18] : [23, 20, 17])[sizeStep] + (large ? 5 : 0)

    activeFocusOnTab: false
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.focusable: true
    Accessible.onPressAction: controller.activate(index)

    onActiveFocusChanged: controller.tileFocusChanged(index, activeFocus)

    Rectangle {
        id: face
        anchors.fill: parent
        anchors.margins: tile.highlighted ? 3 : 0
        radius: 10
        color: AppColors.tile
        border.width: tile.highlighted ? 2 : 0
        border.color: AppColors.white
        // Light streaks along the edges of the highlighted tile.
        gradient: Gradient {
            GradientStop { position: 0.0; color: tile.highlighted ? AppColors.tileStreakTop : AppColors.tile }
            GradientStop { position: 0.5; color: AppColors.tile }
            GradientStop { position: 1.0; color: tile.highlighted ? AppColors.tileStreakBottom : AppColors.tile }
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
            source: "qrc:/assets/images/" + tile.iconName
            width: tile.iconSize
            height: tile.iconSize
            sourceSize.width: tile.iconSize
            sourceSize.height: tile.iconSize
        }
        Text {
            text: tile.title
            color: tile.highlighted ? AppColors.white : AppColors.dim
            font: tile.highlighted ? AppFonts.resized(AppFonts.titleMedium, tile.titleSize)
                                   : AppFonts.resized(AppFonts.bodyLarge, tile.titleSize)
            // The tile carries the name.
            Accessible.ignored: true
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

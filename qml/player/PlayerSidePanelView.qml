pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Norvel

// The panel dragged in from the player's right edge: play speed, the
// picture-in-picture corner (where the app places its window), the subtitle size
// and the aspect. A choice closes
// it, except the subtitle size, which applies while the slider moves.
Drawer {
    id: panel
    required property PlayerSidePanel choices
    // The window's end edge: the left one when the layout is mirrored.
    edge: panel.mirrored ? Qt.LeftEdge : Qt.RightEdge
    width: 300
    height: Math.min(630, parent ? parent.height : 630)
    y: parent ? (parent.height - height) / 2 : 0
    dragMargin: 24
    modal: false
    background: Rectangle {
        color: AppColors.sidePanel
        radius: 8
        // Only the left corners are rounded.
        Rectangle {
            anchors { top: parent.top; bottom: parent.bottom; right: parent.right }
            width: parent.radius
            color: parent.color
        }
    }

    // The panel never takes the keys: the player's Escape closes it (through its
    // choices), and a press outside does.
    closePolicy: Popup.CloseOnPressOutside
    focus: false
    onAboutToShow: panel.choices.setOpen(true)
    onAboutToHide: panel.choices.setOpen(false)
    Connections {
        target: panel.choices
        function onCloseRequested() { panel.close() }
    }

    readonly property var speeds: [0.5, 1.0, 2.0]
    // Corner number, its text key and the turn of the corner icon.
    readonly property var corners: [
        { corner: 0, key: "pip_bottom_right", turn: 90 },
        { corner: 1, key: "pip_top_right", turn: 0 },
        { corner: 2, key: "pip_top_left", turn: -90 },
        { corner: 3, key: "pip_bottom_left", turn: 180 }
    ]
    readonly property var aspects: [{ mode: 0, text: "16 : 9" }, { mode: 1, text: "4 : 3" }]

    Flickable {
        anchors.fill: parent
        anchors.margins: 20
        contentHeight: groups.height
        clip: true

        Column {
            id: groups
            width: parent.width
            spacing: 30

            Column {
                width: parent.width
                Text {
                    text: Strings.play_speed
                    color: AppColors.white
                    font: AppFonts.titleMedium
                }
                Repeater {
                    model: panel.speeds
                    PlayerRadioRow {
                        required property real modelData
                        title: "x" + modelData.toFixed(1)
                        checked: panel.choices.playSpeed === modelData
                        onClicked: {
                            panel.choices.choosePlaySpeed(modelData)
                            panel.close()
                        }
                    }
                }
            }

            Column {
                width: parent.width
                visible: panel.choices.pipCornerShown
                Text {
                    text: Strings.pip_position
                    color: AppColors.white
                    font: AppFonts.titleMedium
                }
                Repeater {
                    model: panel.corners
                    PlayerRadioRow {
                        required property var modelData
                        title: Strings[modelData.key] // qmllint disable type
                        iconName: "pip_position.svg"
                        iconRotation: modelData.turn
                        checked: panel.choices.pipCorner === modelData.corner
                        onClicked: {
                            panel.choices.choosePipCorner(modelData.corner)
                            panel.close()
                        }
                    }
                }
            }

            Column {
                width: parent.width
                spacing: 6
                Text {
                    text: Strings.subtitel_size + " (" + Math.round(panel.choices.subtitleSize) + ")"
                    color: AppColors.white
                    font: AppFonts.titleMedium
                }
                Slider {
                    id: subtitleSlider
                    objectName: "subtitleSizeSlider"
                    width: parent.width
                    from: 20
                    to: 100
                    stepSize: 8
                    snapMode: Slider.SnapAlways
                    value: panel.choices.subtitleSize
                    Accessible.name: "Subtitle size"
                    focusPolicy: Qt.NoFocus
                    onMoved: panel.choices.chooseSubtitleSize(value)
                    background: Rectangle {
                        x: subtitleSlider.leftPadding
                        y: subtitleSlider.topPadding + subtitleSlider.availableHeight / 2 - height / 2
                        width: subtitleSlider.availableWidth
                        height: 4
                        radius: 2
                        color: AppColors.trackWhite
                        Rectangle {
                            width: subtitleSlider.visualPosition * parent.width
                            height: parent.height
                            radius: 2
                            color: AppColors.amber
                        }
                    }
                    handle: Rectangle {
                        x: subtitleSlider.leftPadding + subtitleSlider.visualPosition * (subtitleSlider.availableWidth - width)
                        y: subtitleSlider.topPadding + subtitleSlider.availableHeight / 2 - height / 2
                        width: 16
                        height: 16
                        radius: 8
                        color: AppColors.amber
                    }
                }
            }

            Column {
                width: parent.width
                Text {
                    text: Strings.aspect_rate
                    color: AppColors.white
                    font: AppFonts.titleMedium
                }
                Repeater {
                    model: panel.aspects
                    PlayerRadioRow {
                        required property var modelData
                        title: modelData.text
                        checked: panel.choices.aspectMode === modelData.mode
                        onClicked: {
                            panel.choices.chooseAspect(modelData.mode)
                            panel.close()
                        }
                    }
                }
            }
        }
    }
}

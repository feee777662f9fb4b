import QtQuick
import QtQuick.Window
import Norvel

// The subtitle settings: shown or not, size, text and background colours (each
// swatch opens the colour picker), the preview, then "OK" and "Cancel".
Item {
    id: root
    property SettingSubtitleWidget content: null

    Column {
        id: rows
        anchors { left: parent.left; right: parent.right; top: parent.top }
        SwitchRow {
            width: parent.width
            height: 60
            iconName: "subtitle.svg"
            title: Strings.enable_subtitles
            checked: root.content ? root.content.enabled : false
            onToggled: on => { if (root.content) root.content.enabled = on }
        }
        SettingRow {
            iconName: "subtitle_size.svg"
            title: Strings.subtitel_size
            Row {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                spacing: 10
                StepSlider {
                    width: 220
                    anchors.verticalCenter: parent.verticalCenter
                    name: Strings.subtitel_size
                    from: 20
                    to: 100
                    stepSize: 10
                    value: root.content ? root.content.size : 20
                    onMoved: value => { if (root.content) root.content.size = value }
                }
                Text {
                    width: 60
                    anchors.verticalCenter: parent.verticalCenter
                    text: (root.content ? root.content.size : 20) + "px"
                    color: AppColors.white
                    font: AppFonts.resized(AppFonts.bodyLarge, 18)
                }
            }
        }
        SettingRow {
            iconName: "subtitle_color.svg"
            title: Strings.subtitel_color
            Swatch {
                name: Strings.subtitel_color
                color: root.content ? root.content.color : AppColors.white
                onClicked: root.content?.pick("color")
            }
        }
        SettingRow {
            iconName: "subtitle_background.svg"
            title: Strings.subtitel_background
            Swatch {
                name: Strings.subtitel_background
                color: root.content ? root.content.background : AppColors.black
                onClicked: root.content?.pick("background")
            }
        }
    }

    Rectangle {
        objectName: "subtitlePreview"
        anchors { horizontalCenter: parent.horizontalCenter; top: rows.bottom; topMargin: 15 }
        width: 250
        height: 80
        color: root.content ? root.content.background : AppColors.black
        Text {
            anchors.centerIn: parent
            text: "Subtitle Test"
            color: root.content ? root.content.color : AppColors.white
            font: AppFonts.resized(AppFonts.bodyLarge, root.content ? root.content.size : 20)
        }
    }

    OkCancelRow {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        onOk: root.content?.ok()
        onCancel: root.content?.cancel()
    }

    // Over the whole window, not clipped by the dialog's box.
    ColorWheelPicker {
        parent: root.Window.contentItem
        anchors.fill: parent
        z: 1000
        visible: root.content !== null && root.content.picking !== ""
        heading: root.content && root.content.picking === "background" ? Strings.select_background_color
                                                                       : Strings.select_subtitle_color
        color: root.content && root.content.picking === "background" ? root.content.background
                                                                     : (root.content ? root.content.color : AppColors.white)
        onPicked: chosen => root.content?.picked(chosen)
        onClosed: root.content?.pick("")
    }

    component SettingRow: Item {
        id: row
        property string iconName
        property string title
        width: parent ? parent.width : 0
        height: 60
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 15
            AppIcon {
                iconName: row.iconName
                height: 30
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: row.title
                color: AppColors.white
                font: AppFonts.resized(AppFonts.bodyLarge, 18)
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    component Swatch: Rectangle {
        id: swatch
        property string name
        signal clicked()
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        width: 45
        height: 45
        radius: 4
        border.width: 1
        border.color: AppColors.dim
        Accessible.role: Accessible.Button
        Accessible.name: swatch.name
        Accessible.onPressAction: swatch.clicked()
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: swatch.clicked()
        }
    }
}

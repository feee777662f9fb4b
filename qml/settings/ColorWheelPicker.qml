import QtQuick
import Norvel

// The colour picker, over the whole window: our hue and saturation wheel, the
// value below it, and "Cancel" and "OK" at the right. Every change is reported at
// once through picked(); either button, or a click outside, only closes it.
Item {
    id: root
    property string heading: ""
    property color color: AppColors.white

    signal picked(color color)
    signal closed()

    Rectangle {
        anchors.fill: parent
        color: AppColors.blackHint
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onClicked: root.closed()
            onWheel: wheel => wheel.accepted = true
        }
    }

    Rectangle {
        id: box
        objectName: "colorPicker"
        anchors.centerIn: parent
        width: 360
        height: 470
        radius: 8
        color: AppColors.white
        Accessible.role: Accessible.Dialog
        Accessible.name: root.heading
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        Text {
            id: title
            anchors { left: parent.left; top: parent.top; leftMargin: 24; topMargin: 20 }
            text: root.heading
            color: AppColors.black
            font: AppFonts.headlineSmall
        }
        ColorWheel {
            id: wheel
            objectName: "colorWheel"
            anchors { horizontalCenter: parent.horizontalCenter; top: title.bottom; topMargin: 20 }
            width: 260
            height: 260
            color: root.color
            onPicked: chosen => root.picked(chosen)
            Accessible.role: Accessible.ColorChooser
            Accessible.name: root.heading
            MouseArea {
                anchors.fill: parent
                onPressed: mouse => wheel.pickAt(mouse.x, mouse.y)
                onPositionChanged: mouse => { if (pressed) wheel.pickAt(mouse.x, mouse.y) }
            }
        }
        // The value: from black to the wheel's colour at full brightness.
        Rectangle {
            id: valueBar
            anchors { left: parent.left; right: parent.right; top: wheel.bottom; leftMargin: 40; rightMargin: 40; topMargin: 20 }
            height: 18
            radius: 9
            border.width: 1
            border.color: AppColors.blackHint
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: AppColors.black }
                GradientStop { position: 1; color: Qt.hsva(Math.max(0, wheel.color.hsvHue), wheel.color.hsvSaturation, 1, 1) }
            }
            Rectangle {
                width: 22
                height: 22
                radius: 11
                anchors.verticalCenter: parent.verticalCenter
                x: wheel.value * (valueBar.width - width)
                color: AppColors.white
                border.width: 2
                border.color: AppColors.black
            }
            MouseArea {
                anchors.fill: parent
                anchors.margins: -6
                function setFrom(x) { wheel.value = Math.max(0, Math.min(1, (x - 6) / valueBar.width)) }
                onPressed: mouse => setFrom(mouse.x)
                onPositionChanged: mouse => { if (pressed) setFrom(mouse.x) }
            }
        }
        Row {
            anchors { right: parent.right; bottom: parent.bottom; rightMargin: 20; bottomMargin: 15 }
            spacing: 10
            PickerTextButton { text: Strings.cancel; onClicked: root.closed() }
            PickerTextButton { text: Strings.ok; onClicked: root.closed() }
        }
    }

    component PickerTextButton: Text {
        id: button
        signal clicked()
        color: area.containsMouse ? AppColors.hoverText : AppColors.accent
        font: AppFonts.titleMedium
        padding: 8
        Accessible.role: Accessible.Button
        Accessible.name: button.text
        Accessible.onPressAction: button.clicked()
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: button.clicked()
        }
    }
}

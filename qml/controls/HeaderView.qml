import QtQuick
import Norvel

// The row at the top of a screen: back button and title.
Item {
    id: root
    property string title: ""
    property real topSpacing: 0
    property real bottomSpacing: 0
    property real leftSpacing: 0

    signal back()

    implicitHeight: topSpacing + back.height + bottomSpacing
    implicitWidth: leftSpacing + back.width + 15 + label.implicitWidth + 20

    BackBtn {
        id: back
        x: root.leftSpacing
        y: root.topSpacing
        onTapped: root.back()
    }
    Text {
        id: label
        anchors.left: back.right
        anchors.leftMargin: 15
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: back.verticalCenter
        text: root.title
        elide: Text.ElideRight
        color: AppColors.white
        font: AppFonts.resized(AppFonts.titleLarge, 28)
    }
}

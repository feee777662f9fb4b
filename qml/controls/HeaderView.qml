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

    implicitHeight: topSpacing + backBtn.height + bottomSpacing
    implicitWidth: leftSpacing + backBtn.width + 15 + label.implicitWidth + 20

    BackBtn {
        id: backBtn
        anchors { left: parent.left; top: parent.top; leftMargin: root.leftSpacing; topMargin: root.topSpacing }
        onClicked: root.back()
    }
    Text {
        id: label
        anchors.left: backBtn.right
        anchors.leftMargin: 15
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: backBtn.verticalCenter
        text: root.title
        elide: Text.ElideRight
        color: AppColors.white
        font: AppFonts.resized(AppFonts.titleLarge, 28)
    }
}

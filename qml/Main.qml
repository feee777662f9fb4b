import QtQuick
import QtQuick.Window

Window {
    id: root
    title: "Norvel IPTV Pro"
    color: "#1B1928"
    visible: false

    Text {
        anchors.centerIn: parent
        text: "Norvel IPTV Pro"
        color: "white"
        font.pixelSize: 32
    }
}

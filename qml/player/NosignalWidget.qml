import QtQuick

// The no-signal picture, centred.
Item {
    Image {
        anchors.centerIn: parent
        width: 400
        height: width * implicitHeight / Math.max(1, implicitWidth)
        source: "qrc:/assets/images/no_signal.svg"
        sourceSize.width: 400
        fillMode: Image.PreserveAspectFit
    }
}

import QtQuick

// The white spinner: our ring of fading dots, one turn per 1200 ms.
Item {
    implicitWidth: 80
    implicitHeight: 80

    Image {
        id: spinner
        anchors.centerIn: parent
        width: 80
        height: 80
        source: "qrc:/assets/images/loader.svg"
        sourceSize.width: 160
        sourceSize.height: 160
        smooth: true
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1200
            loops: Animation.Infinite
            running: spinner.visible
        }
    }
}

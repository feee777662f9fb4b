import QtQuick
import Norvel

// The placeholder picture of posters and logos.
Rectangle {
    id: root
    property string imageName: ""
    property bool error: false
    property real innerMargin: 0

    color: AppColors.placeholderFill

    Image {
        anchors.fill: parent
        anchors.margins: root.innerMargin
        fillMode: Image.Stretch
        smooth: true
        source: "qrc:/assets/images/" + (root.imageName !== "" ? root.imageName
                                         : root.error ? "default_err.png" : "default.png")
    }
}

import QtQuick
import Norvel

// A poster or logo from the network, loaded off the UI thread and kept in the
// shared pixmap cache; the placeholder stands in while it loads, the error
// placeholder when it fails.
Item {
    id: root
    property url source
    property int fillMode: Image.PreserveAspectCrop
    property alias sourceSize: image.sourceSize
    property real placeholderMargin: 0
    readonly property int status: image.status

    Image {
        id: image
        anchors.fill: parent
        asynchronous: true
        cache: true
        fillMode: root.fillMode
        source: root.source
        smooth: true
    }
    ContentDefaultImage {
        anchors.fill: parent
        visible: image.status !== Image.Ready
        error: image.status === Image.Error
        innerMargin: root.placeholderMargin
    }
}

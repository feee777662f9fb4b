import QtQuick
import QtQuick.Controls.impl
import Norvel

// One of our pictures, tinted. iconName is an asset name ("back.svg"), an asset
// path ("assets/images/lock.svg") or a full URL. The width follows the
// picture's shape unless set. The pictures that point along a row turn round
// in a mirrored layout; the others (a play triangle, "10" on the seek buttons)
// read the same in every language.
IconImage {
    id: root
    property string iconName: ""
    readonly property var pointingAlongARow: ["back.svg", "skip_next.svg", "skip_previous.svg"]

    mirror: LayoutMirroring.enabled && pointingAlongARow.indexOf(root.iconName) >= 0
    source: {
        if (root.iconName === "")
            return ""
        if (root.iconName.indexOf(":/") >= 0)
            return root.iconName
        if (root.iconName.startsWith("assets/"))
            return "qrc:/" + root.iconName
        return "qrc:/assets/images/" + root.iconName
    }
    color: AppColors.white
    fillMode: Image.PreserveAspectFit
    sourceSize.height: Math.ceil(height)
    smooth: true
}

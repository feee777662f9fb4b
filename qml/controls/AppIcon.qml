import QtQuick
import QtQuick.Controls.impl
import Norvel

// One of our pictures, tinted. iconName is an asset name ("back.svg"), an asset
// path ("assets/images/lock.svg") or a full URL. The width follows the
// picture's shape unless set.
IconImage {
    id: root
    property string iconName: ""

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

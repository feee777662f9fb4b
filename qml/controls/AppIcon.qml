import QtQuick
import QtQuick.Controls.impl
import Norvel

// One of our pictures, tinted. asset is an asset name ("back.svg"), an asset
// path ("assets/images/lock.svg") or a full URL. The width follows the
// picture's shape unless set.
IconImage {
    id: root
    property string asset: ""

    source: {
        if (asset === "")
            return ""
        if (asset.indexOf(":/") >= 0)
            return asset
        if (asset.startsWith("assets/"))
            return "qrc:/" + asset
        return "qrc:/assets/images/" + asset
    }
    color: AppColors.white
    fillMode: Image.PreserveAspectFit
    sourceSize.height: Math.ceil(height)
    smooth: true
}

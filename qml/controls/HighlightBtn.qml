import QtQuick
import Norvel

// A HoverIconBtn that the keyboard's highlight can frame in white.
HoverIconBtn {
    property bool highlighted: false

    borderColor: highlighted ? AppColors.white : AppColors.transparent
    border.width: highlighted ? 2 : 1.5
}

import QtQuick
import Norvel

HoverIconBtn {
    width: 45
    height: 45
    iconName: "back.svg"
    iconHeight: 30
    radius: 25
}

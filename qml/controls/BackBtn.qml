import QtQuick
import Norvel

HoverIconBtn {
    width: 45
    height: 45
    iconName: "back.svg"
    iconHeight: 30
    radius: 25
    // The catalogue has no word for it.
    Accessible.name: "Back"
}

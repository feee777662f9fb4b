import QtQuick
import Norvel

// The favourite toggle of the detail screens: what pressing it will do, with the heart it shows now.
HighlightBtn {
    property bool liked: false

    iconName: liked ? "liked_on.svg" : "liked_off.svg"
    hoverColor: AppColors.amber
    title: liked ? Strings.remove_favorites : Strings.add_to_favorite
}

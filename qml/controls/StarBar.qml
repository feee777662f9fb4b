pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Norvel

// Five read-only stars filled up to value (0 to 5); a fraction fills part of a star.
Row {
    id: root
    property real value: 0
    property real starSize: 22

    spacing: 4
    Accessible.role: Accessible.StaticText
    Accessible.name: root.value.toFixed(2) + " / 5"

    component Star: Shape {
        id: star
        property bool filled: false
        // Ten corners, outer and inner in turn, from the top.
        readonly property var corners: {
            const points = []
            for (let i = 0; i < 10; ++i) {
                const radius = (i % 2 === 0 ? 0.5 : 0.2) * star.width
                const angle = Math.PI * i / 5 - Math.PI / 2
                points.push(Qt.point(star.width / 2 + radius * Math.cos(angle),
                                     star.height / 2 + radius * Math.sin(angle) + star.height * 0.05))
            }
            points.push(points[0])
            return points
        }
        ShapePath {
            strokeColor: AppColors.star
            strokeWidth: 1.2
            fillColor: star.filled ? AppColors.star : AppColors.transparent
            PathPolyline { path: star.corners }
        }
    }

    Repeater {
        model: 5
        Item {
            id: place
            required property int index
            width: root.starSize
            height: root.starSize
            Star { anchors.fill: parent }
            Item {
                objectName: "starFill" + place.index
                // Filled from the row's start, the right in a mirrored layout.
                anchors.left: parent.left
                width: place.width * Math.max(0, Math.min(1, root.value - place.index))
                height: place.height
                // The software scene graph draws an empty clip as no clip at all: an
                // empty star would show full.
                visible: width > 0
                clip: true
                Star { anchors.left: parent.left; width: place.width; height: place.height; filled: true }
            }
        }
    }
}

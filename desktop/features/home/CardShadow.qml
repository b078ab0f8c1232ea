import QtQuick
import Qt5Compat.GraphicalEffects

// A soft box shadow under `target` (declare it before the target so it is
// drawn below): colour, offset and blur as a designer gives them.
RectangularGlow {
    id: shadow
    required property Rectangle target
    property real offsetX: 0
    property real offsetY: 4
    property real blur: 12
    property color shadowColor: Qt.rgba(0, 0, 0, 0.06)

    x: target.x + offsetX
    y: target.y + offsetY
    width: target.width
    height: target.height
    visible: target.visible && shadowColor.a > 0
    glowRadius: blur / 2
    spread: 0
    cornerRadius: target.radius + glowRadius
    color: shadowColor
}

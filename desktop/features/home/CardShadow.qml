import QtQuick
import Lumora

// A soft box shadow under `target` (declare it before the target so it is
// drawn below): colour, offset and blur as a designer gives them, with the
// target's corner `radius`. Drawn as a shared nine-patch picture rather than
// a shader over the whole box, so a grid of cards scrolls without it; the
// picture's middle, under the target, is not drawn: the target must be
// opaque.
NinePatchFrame {
    id: shadow
    required property Item target
    property real radius: 0
    property real offsetX: 0
    property real offsetY: 4
    property real blur: 12
    property color shadowColor: Qt.rgba(0, 0, 0, 0.06)

    // The colour's strength goes to the opacity: shadows of one shape share
    // their picture, and fading one makes no new picture.
    readonly property var patch: ShadowImages.patch(blur / 2, radius + blur / 2, 0,
                                                    Qt.rgba(shadowColor.r, shadowColor.g, shadowColor.b, 1),
                                                    target.width, target.height)

    x: target.x + offsetX - patch.extent
    y: target.y + offsetY - patch.extent
    width: target.width + 2 * patch.extent
    height: target.height + 2 * patch.extent
    visible: target.visible && shadowColor.a > 0
    opacity: shadowColor.a
    source: patch.source
    border: patch.border
}

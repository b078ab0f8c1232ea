// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora

// A soft box shadow under `target` (declare it before the target so it is
// drawn below): colour, offset and blur as a designer gives them, with the
// target's corner `radius`. Drawn as a shared nine-patch picture rather than
// a shader over the whole box, so a grid of cards scrolls without it; the
// picture's middle, under the target, is not drawn: the target must be
// opaque.
//
// Given the opaque `backdrop` the card sits on and the colour of its `face`,
// the shadow and the face's rounded rim are composited once into an opaque
// picture instead: drawn without blending and batched with every other
// card's, and the target needs no fill of its own (the middle is the
// backdrop's colour, or drawn when the face differs). Nothing but the
// backdrop may lie within `margin` of the target.
NinePatchFrame {
    id: shadow
    required property Item target
    property real radius: 0
    property real offsetX: 0
    property real offsetY: 4
    property real blur: 12
    property color shadowColor: Qt.rgba(0, 0, 0, 0.06)
    property color backdrop: "transparent"
    property color face: "transparent"
    readonly property bool baked: backdrop.a === 1 && face.a === 1

    // Unbaked, the colour's strength goes to the opacity: shadows of one
    // shape share their picture, and fading one makes no new picture.
    readonly property var patch: baked
        ? ShadowImages.framePatch(blur / 2, radius + blur / 2, 0, shadowColor, offsetX, offsetY, radius, face,
                                  backdrop, target.width, target.height)
        : ShadowImages.patch(blur / 2, radius + blur / 2, 0, Qt.rgba(shadowColor.r, shadowColor.g, shadowColor.b, 1),
                             target.width, target.height)
    readonly property real margin: baked ? patch.margin : patch.extent

    x: target.x - margin + (baked ? 0 : offsetX)
    y: target.y - margin + (baked ? 0 : offsetY)
    width: target.width + 2 * margin
    height: target.height + 2 * margin
    visible: target.visible && (baked || shadowColor.a > 0)
    opacity: baked ? 1 : shadowColor.a
    middle: baked && !Qt.colorEqual(face, backdrop)
    source: patch.source
    border: patch.border
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora

// A horizontal band of a white card with its shadow, so that a card can be
// drawn by the list lines it spans: only the ends that are the card's own
// are rounded; the face and shadow run on beyond the others, cut by the band.
Item {
    id: slice

    property bool roundTop: false
    property bool roundBottom: false
    // Beyond the shadow's reach (blur and offset).
    readonly property real reach: 40

    Item {
        id: band
        clip: true
        x: -slice.reach
        y: slice.roundTop ? -slice.reach : 0
        width: slice.width + 2 * slice.reach
        height: slice.height + (slice.roundTop ? slice.reach : 0) + (slice.roundBottom ? slice.reach : 0)

        CardShadow {
            target: face
            radius: face.radius
            offsetY: 6
            blur: 24
            shadowColor: Qt.rgba(0, 0, 0, 0.12)
        }
        Rectangle {
            id: face
            x: slice.reach
            // Past a cut end by a whole reach: no corner or fading edge shows.
            y: slice.roundTop ? slice.reach : -slice.reach
            width: slice.width
            height: slice.height + (slice.roundTop ? 0 : slice.reach) + (slice.roundBottom ? 0 : slice.reach)
            radius: 10
            color: "#FFFFFFFF"
        }
    }
}

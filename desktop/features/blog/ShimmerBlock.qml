// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick

// A placeholder block (shimmerUi): grey33 stone painted with the card's
// sweeping highlight. `phase` runs from 0 to 1 across the block.
Rectangle {
    id: block
    property real phase: 0
    radius: 15
    color: "#E0E0E0"
    clip: true

    Rectangle {
        readonly property real band: Math.max(40, block.width * 0.4)
        width: band
        height: block.height
        x: block.phase * (block.width + band) - band
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#00F5F5F5" }
            GradientStop { position: 0.5; color: "#FFF5F5F5" }
            GradientStop { position: 1; color: "#00F5F5F5" }
        }
    }
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora
import Lumora.Widgets as W

// The placeholder of an article card while the first page loads.
Item {
    id: card
    objectName: "blogItemShimmer"
    implicitHeight: panel.height + 16

    property real phase
    NumberAnimation on phase {
        objectName: "shimmerSweep"
        // Only while shown: a running animation keeps the window drawing.
        running: card.visible
        from: 0
        to: 1
        duration: 1500
        loops: Animation.Infinite
    }

    Rectangle {
        id: panel
        width: parent.width
        height: column.implicitHeight + 20
        radius: BlogStyle.cardRadius
        color: "#FFFFFFFF"

        Column {
            id: column
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 8
            // Left to right whatever the language: the sweep is a picture.
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true

            ShimmerBlock { width: parent.width; height: W.Units.h(200); radius: W.Units.r(10); phase: card.phase }
            ShimmerBlock { width: W.Units.windowWidth * 0.6; height: 8; phase: card.phase }
            ShimmerBlock { width: parent.width; height: 8; phase: card.phase }
            ShimmerBlock { width: parent.width; height: 8; phase: card.phase }
            ShimmerBlock { width: parent.width * 0.3; height: 8; phase: card.phase }
            Row {
                spacing: 20
                ShimmerBlock { width: 50; height: 8; phase: card.phase }
                ShimmerBlock { width: 50; height: 8; phase: card.phase }
            }
        }
    }
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

pragma ComponentBehavior: Bound

import QtQuick

// A filled box with rounded corners, drawn as two opaque bars and four small
// antialiased corner discs. An antialiased rounded Rectangle is blended over
// its whole area on every frame; on a software renderer that is most of a
// scrolling list's cost. Children go inside, as with a Rectangle.
Item {
    id: panel
    // Opaque colours only; a see-through colour would show the overlaps.
    property color color: "#FFFFFFFF"
    property real radius: 0

    readonly property real corner: Math.max(0, Math.min(radius, width / 2, height / 2))

    Rectangle {
        x: panel.corner
        width: panel.width - 2 * panel.corner
        height: panel.height
        color: panel.color
        antialiasing: false
    }
    Rectangle {
        y: panel.corner
        width: panel.width
        height: panel.height - 2 * panel.corner
        color: panel.color
        antialiasing: false
    }
    Repeater {
        model: panel.corner > 0 ? 4 : 0
        Rectangle {
            required property int index
            x: index % 2 === 0 ? 0 : panel.width - width
            y: index < 2 ? 0 : panel.height - height
            width: 2 * panel.corner
            height: width
            radius: panel.corner
            color: panel.color
        }
    }
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick

// The account menu's background: a white panel with rounded corners over a
// soft shadow.
Item {
    implicitWidth: 200

    CardShadow {
        target: panel
        radius: panel.radius
        offsetY: 6
        blur: 20
        shadowColor: Qt.rgba(0, 0, 0, 0.45)
    }
    Rectangle {
        id: panel
        anchors.fill: parent
        radius: 4
        color: "#FFFFFFFF"
    }
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora

// The window's voice for Announcer.say: an alert named with the latest
// message, shown afresh for each one and kept a few seconds, one point
// large at the window's corner (a reader skips what has no size).
Item {
    id: region
    objectName: "liveRegion"

    property string text
    width: 1
    height: 1
    visible: false

    Accessible.role: Accessible.AlertMessage
    Accessible.name: region.text
    Accessible.ignored: !region.visible

    Connections {
        target: Announcer
        function onAnnounced(message) {
            region.visible = false
            region.text = message
            region.visible = true
            Announcer.present(region)
            quiet.restart()
        }
    }
    Timer {
        id: quiet
        interval: 5000
        onTriggered: region.visible = false
    }
}

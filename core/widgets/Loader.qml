// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora

// The busy indicator screens put in place of a button's caption while a
// request runs: a centred, spinning ring, stroke 4, on a track in onSurface.
// Used as W.Loader (it is not QtQuick's Loader).
Item {
    id: root
    objectName: "loader"

    implicitWidth: 36
    implicitHeight: 36

    Accessible.role: Accessible.Indicator
    Accessible.name: Localization.locale, Localization.tr("loading")
    Accessible.ignored: !root.visible
    onVisibleChanged: if (visible) Announcer.say(Localization.tr("loading"))
    Component.onCompleted: if (visible) Announcer.say(Localization.tr("loading"))

    ProgressRing {
        anchors.centerIn: parent
        width: Math.min(root.width, root.height, 36)
        height: width
        indeterminate: true
        Accessible.ignored: true // the loader speaks for itself
        strokeWidth: 4
        trackColor: AppThemes.onSurface
        color: AppThemes.primary
    }
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora

// The ring around the control that has the keyboard focus.
Rectangle {
    property real cornerRadius: 10
    anchors.fill: parent
    anchors.margins: -2
    radius: cornerRadius + 2
    color: "transparent"
    border.width: 2
    border.color: AppThemes.secondary
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

pragma Singleton
import QtQuick

// The shared look of the blog screens.
QtObject {
    readonly property color grey33: "#2F3133"
    readonly property color greyA5: "#A5A5A5"
    readonly property color greyE7: "#E7E7E7"
    readonly property color greyB2: "#A9AEB2"
    readonly property real cardRadius: 15
}

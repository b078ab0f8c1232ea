// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora

// Lays its children out in the text direction of the current language:
// right to left for Arabic, left to right for every other language.
Item {
    objectName: "directionality"
    readonly property bool rightToLeft: Localization.locale === "ar"
    LayoutMirroring.enabled: rightToLeft
    LayoutMirroring.childrenInherit: true
}

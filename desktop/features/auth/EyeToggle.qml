// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora
import Lumora.Widgets as W

// The show/hide button at the end of a password field: an open eye while
// the text is shown, a struck-through eye while it is hidden.
W.CircleIconButton {
    id: root

    property bool shown: false
    signal toggled()

    width: W.Units.sp(12)
    height: width
    icon: shown ? "qrc:/Lumora/assets/svgs/auth/eye.svg" : "qrc:/Lumora/assets/svgs/auth/eye_off.svg"
    iconSize: 7
    iconColor: "#FFB4B4B4"
    backgroundColor: "transparent"
    borderColor: "transparent"
    accessibleName: "password"
    onPressed: root.toggled()
}

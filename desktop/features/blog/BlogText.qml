// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora
import Lumora.Widgets as W

// The blog's text styles: a CustomTextWidget sized in plain pixels
// (style16Regular is 16, style14Regular 14) in the Cairo typeface.
W.CustomTextWidget {
    property real pixelSize: 16
    fontSize: pixelSize / W.Units.ff
    fontWeight: 400
    color: BlogStyle.grey33
}

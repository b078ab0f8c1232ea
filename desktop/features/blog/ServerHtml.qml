// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora
import Lumora.Widgets as W

// Article HTML in the blog's type: the shared server-HTML text, which loads
// nothing by itself and opens only http and https links, on click.
W.HtmlText {
    id: html
    property real pixelSize: 14
    property real lineHeightFactor: 1.6

    font.family: AppThemes.fontFamily
    font.pixelSize: html.pixelSize
    color: BlogStyle.greyA5
    lineHeight: html.lineHeightFactor
    linkColor: AppThemes.primary
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora
import Lumora.Widgets as W

// An SVG picture with a title and a subtitle, centred in its space, with a
// tenth of the window's height left free below.
Item {
    id: root
    property url image
    property string title
    property string subtitle

    implicitHeight: column.implicitHeight + W.Units.windowHeight / 10

    Column {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(0, (root.height - root.implicitHeight) / 2)
        width: parent.width
        spacing: 12

        Image {
            objectName: "emptyStateImage"
            anchors.horizontalCenter: parent.horizontalCenter
            source: root.image
            width: 180
            height: 180
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
        }
        BlogText {
            objectName: "emptyStateTitle"
            width: parent.width
            label: root.title
            textAlign: "center"
            pixelSize: 18
            fontWeight: 700
        }
        BlogText {
            objectName: "emptyStateSubtitle"
            x: 40
            width: parent.width - 80
            label: root.subtitle
            textAlign: "center"
            pixelSize: 14
            color: BlogStyle.greyA5
        }
    }
}

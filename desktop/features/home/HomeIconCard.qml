// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora
import Lumora.Widgets as W

// A raised white card: an image asset of `size` x `size` width units and
// its label below. A click runs `tapped`.
Item {
    id: card
    property url image
    property string label
    property real size: 80

    signal tapped()

    implicitWidth: panel.implicitWidth
    implicitHeight: panel.implicitHeight
    width: implicitWidth
    height: implicitHeight

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: card.tapped()
    activeFocusOnTab: true
    Keys.onReturnPressed: card.tapped()
    Keys.onEnterPressed: card.tapped()
    Keys.onSpacePressed: card.tapped()

    CardShadow {
        target: panel
        radius: panel.radius
        offsetY: area.containsMouse ? 6 : 2
        blur: area.containsMouse ? 18 : 8
        shadowColor: Qt.rgba(0, 0, 0, 0.16)
    }
    Rectangle {
        id: panel
        implicitWidth: W.Units.w(card.size) + 2 * padding
        implicitHeight: column.implicitHeight + 2 * padding
        width: implicitWidth
        height: implicitHeight
        readonly property real padding: W.Units.w(4)
        radius: 12
        color: "#FFFFFFFF"

        Column {
            id: column
            x: panel.padding
            y: panel.padding
            spacing: W.Units.h(6)
            Image {
                width: W.Units.w(card.size)
                height: W.Units.w(card.size)
                fillMode: Image.PreserveAspectFit
                mipmap: true
                // Decoded at the size it is drawn, not the file's.
                sourceSize.width: Math.ceil(width)
                sourceSize.height: Math.ceil(height)
                source: card.image
            }
            W.CustomTextWidget {
                width: W.Units.w(card.size)
                label: card.label
                fontSize: 6
                textAlign: "center"
            }
        }
    }
    MouseArea {
        id: area
        anchors.fill: panel
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: card.tapped()
    }
    FocusRing {
        cornerRadius: 12
        visible: card.activeFocus
    }
}

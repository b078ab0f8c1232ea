// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Shapes
import Lumora

// One round control of the player: an icon drawn light on dark, pressed
// with the pointer, Space/Enter when focused, or the accessibility action.
Item {
    id: button
    // Key of the string tables for the accessible name.
    property string accessibleKey
    // SVG path data in a 24 x 24 box.
    property string iconPath
    property string label
    signal activated()

    implicitWidth: label ? Math.max(40, caption.implicitWidth + 16) : 40
    implicitHeight: 40
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: Localization.locale, Localization.tr(button.accessibleKey)
    // What the caption shows (the speed), read after the name.
    Accessible.description: button.label
    Accessible.onPressAction: button.activated()
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            button.activated()
            event.accepted = true
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: mouse.pressed ? "#40FFFFFF" : (mouse.containsMouse || button.activeFocus ? "#26FFFFFF" : "transparent")
        border.width: button.activeFocus ? 2 : 0
        border.color: "#FFFFFF"
    }
    Shape {
        visible: !button.label
        width: 24
        height: 24
        anchors.centerIn: parent
        ShapePath {
            fillColor: "#FFFFFF"
            strokeColor: "transparent"
            PathSvg { path: button.iconPath }
        }
    }
    Text {
        id: caption
        visible: !!button.label
        anchors.centerIn: parent
        text: button.label
        color: "#FFFFFF"
        font.pixelSize: 15
        font.bold: true
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.activated()
    }
}

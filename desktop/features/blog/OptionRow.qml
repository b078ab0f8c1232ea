// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls.impl as Impl
import Lumora

// A row of the comment options: an icon and a label; a click runs `chosen`.
Rectangle {
    id: row
    property url icon
    property string label
    signal chosen()

    implicitHeight: 52
    radius: 10
    color: area.containsMouse || row.activeFocus ? "#0F000000" : "transparent"
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: Localization.locale, Localization.tr(row.label)
    Accessible.onPressAction: row.chosen()
    Keys.onReturnPressed: row.chosen()
    Keys.onEnterPressed: row.chosen()
    Keys.onSpacePressed: row.chosen()

    Impl.IconImage {
        id: image
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        source: row.icon
        width: 24
        height: 24
        sourceSize.width: 24
        sourceSize.height: 24
        color: AppThemes.primary
    }
    BlogText {
        anchors.left: image.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        label: row.label
        pixelSize: 16
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: row.chosen()
    }
}

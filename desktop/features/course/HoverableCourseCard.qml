// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora
import Lumora.Widgets as W

// A large entry card of the courses page: an image asset fitted at
// `imageHeight` and a label key, raised and outlined in the primary colour
// while hovered. A click runs `tapped`.
Item {
    id: card
    property url image
    property string label
    property real imageHeight: 200
    readonly property bool isHovered: area.containsMouse

    signal tapped()

    Accessible.role: Accessible.Button
    Accessible.name: Localization.locale, Localization.tr(label)
    Accessible.onPressAction: card.tapped()
    activeFocusOnTab: true
    Keys.onReturnPressed: card.tapped()
    Keys.onEnterPressed: card.tapped()
    Keys.onSpacePressed: card.tapped()

    // Hovered: a wide primary-coloured glow first, then the soft shadow.
    CardShadow {
        target: box
        radius: box.radius
        offsetY: 8
        blur: 32
        shadowColor: card.isHovered ? Qt.rgba(AppThemes.primary.r, AppThemes.primary.g, AppThemes.primary.b, 0.18)
                                    : Qt.rgba(AppThemes.primary.r, AppThemes.primary.g, AppThemes.primary.b, 0)
        Behavior on shadowColor { ColorAnimation { duration: 200; easing.type: Easing.OutCubic } }
    }
    CardShadow {
        target: box
        radius: box.radius
        offsetY: 4
        blur: 12
        shadowColor: Qt.rgba(0, 0, 0, 0.06)
    }
    Rectangle {
        id: box
        objectName: "courseCardBox"
        anchors.fill: parent
        radius: 16
        color: "#FFFFFFFF"
        border.width: card.isHovered ? 2.5 : 1.5
        border.color: card.isHovered ? AppThemes.primary : Qt.rgba(0.62, 0.62, 0.62, 0.13)
        Behavior on border.width { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        Behavior on border.color { ColorAnimation { duration: 200; easing.type: Easing.OutCubic } }

        Column {
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 12
            Image {
                objectName: "courseCardImage"
                width: parent.width
                height: card.imageHeight
                fillMode: Image.PreserveAspectFit
                mipmap: true
                source: card.image
            }
            W.CustomTextWidget {
                width: parent.width
                label: card.label
                textAlign: "center"
                fontSize: 12
                fontWeight: 700
                color: AppThemes.primary
            }
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: card.tapped()
    }
    FocusRing {
        cornerRadius: 16
        visible: card.activeFocus
    }
}

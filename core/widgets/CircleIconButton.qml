// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl as Impl
import Lumora

// A round button that shows one icon (an SVG or image address, tinted with
// `iconColor`). The circle is as wide as the smaller side of the box.
// onPressed: the action (a tap, a click, Enter/Space, or a screen reader's
// press). accessibleName: what it does, for screen readers.
Item {
    id: root

    property url icon
    property real iconSize: 12           // font units
    property var iconColor: undefined    // absent: primary
    property var backgroundColor: undefined // absent: onSurface
    property var borderColor: undefined  // absent: see below
    property bool useSecondaryBorder: false
    property string accessibleName: ""
    // When set, the icon is drawn flipped in right-to-left layouts
    // (arrows that point to the start or the end of a line).
    property bool mirrorIcon: false

    signal pressed()

    implicitWidth: Units.w(40)
    implicitHeight: Units.h(40)

    readonly property color _iconColor: _given(iconColor) ? iconColor : AppThemes.primary
    readonly property color _background: _given(backgroundColor) ? backgroundColor : AppThemes.onSurface
    readonly property color _border: _given(borderColor) ? borderColor
                                   : (useSecondaryBorder ? AppThemes.onSecondaryContainer : AppThemes.onSurface)
    function _given(v) { return v !== undefined && v !== null }

    T.AbstractButton {
        id: button
        objectName: root.objectName.length > 0 ? root.objectName + "Button" : "circleIconButton"
        anchors.centerIn: parent
        width: Math.min(root.width, root.height)
        height: width
        padding: 0
        focusPolicy: Qt.TabFocus
        hoverEnabled: true
        opacity: enabled ? 1 : 0.38

        Accessible.role: Accessible.Button
        Accessible.name: Localization.locale, Localization.tr(root.accessibleName)
        Accessible.onPressAction: if (button.enabled) button.clicked()
        Keys.onReturnPressed: button.clicked()
        Keys.onEnterPressed: button.clicked()
        onClicked: root.pressed()

        HoverHandler {
            cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        }

        background: Rectangle {
            radius: width / 2
            color: root._background
            border.width: 1
            border.color: root._border

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: root._iconColor
                opacity: button.pressed ? 0.16 : button.hovered ? 0.08 : 0
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: -3
                radius: width / 2
                color: "transparent"
                border.width: 2
                border.color: AppThemes.secondary
                visible: button.visualFocus
            }
        }

        contentItem: Item {
            Impl.IconImage {
                objectName: "icon"
                anchors.centerIn: parent
                source: root.icon
                width: Units.sp(root.iconSize)
                height: width
                sourceSize.width: width
                sourceSize.height: height
                color: root._iconColor
                mirror: root.mirrorIcon && root.LayoutMirroring.enabled
                fillMode: Image.PreserveAspectFit
            }
        }
    }
}

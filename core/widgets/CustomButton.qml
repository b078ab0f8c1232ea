// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Templates as T
import Lumora

// A raised button with rounded corners.
//
// onPressed: the action. Without a handler the button is disabled (it is
// also disabled by `enabled: false`). `text` (a string-table key or a plain
// text) wins over `content` (any item, e.g. W.Loader while a request runs).
// Set width/height as usual; without a width it takes its content's width.
// accessibleName: what it does, when it shows `content` only.
Item {
    id: root

    property var color: undefined        // absent: the theme's primary
    property var borderColor: undefined  // given: a 1-pixel outline
    property var text: undefined
    property Item content: null
    property real elevation: 0
    property real radius: 10
    property string accessibleName: ""

    signal pressed()

    // Whether a handler is attached; known once the component is complete.
    property bool _hasAction: false
    Component.onCompleted: {
        _hasAction = ControlSupport.hasHandler(root, "pressed")
        _placeContent()
    }

    readonly property bool _hasText: text !== undefined && text !== null
    readonly property color _fill: color !== undefined && color !== null ? color : AppThemes.primary
    readonly property bool interactive: button.enabled

    implicitWidth: Math.max(64, contentArea.implicitWidth + 32)
    implicitHeight: Math.max(36, contentArea.implicitHeight + 16)

    onContentChanged: _placeContent()
    function _placeContent() {
        if (!content)
            return
        content.parent = contentArea
        content.anchors.centerIn = contentArea
    }

    // Raised look: a soft shadow below, offset by the elevation.
    Rectangle {
        anchors.fill: button
        anchors.topMargin: root.elevation * 0.6
        anchors.bottomMargin: -root.elevation * 0.6
        radius: root.radius
        color: "#000000"
        opacity: root.elevation > 0 && button.enabled ? Math.min(0.3, 0.06 * root.elevation + 0.08) : 0
    }

    T.Button {
        id: button
        objectName: root.objectName.length > 0 ? root.objectName + "Button" : "customButton"
        anchors.fill: parent
        enabled: root._hasAction
        focusPolicy: Qt.TabFocus
        hoverEnabled: true
        padding: 0

        Accessible.role: Accessible.Button
        Accessible.name: Localization.locale,
                         root.accessibleName.length > 0 ? Localization.tr(root.accessibleName)
                                                        : root._hasText ? Localization.tr(String(root.text)) : ""
        Accessible.onPressAction: if (button.enabled) button.clicked()
        Keys.onReturnPressed: button.clicked()
        Keys.onEnterPressed: button.clicked()
        onClicked: root.pressed()

        HoverHandler {
            cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        }

        background: Rectangle {
            radius: root.radius
            // Disabled: the usual raised-button look, a faint grey fill.
            color: button.enabled ? root._fill : "#1F000000"
            border.width: root.borderColor !== undefined && root.borderColor !== null ? 1 : 0
            border.color: border.width > 0 ? root.borderColor : "transparent"

            Rectangle {
                anchors.fill: parent
                radius: root.radius
                color: "#FFFFFF"
                opacity: !button.enabled ? 0 : button.pressed ? 0.24 : button.hovered ? 0.08 : 0
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: -3
                radius: root.radius + 3
                color: "transparent"
                border.width: 2
                border.color: AppThemes.secondary
                visible: button.visualFocus
            }
        }

        contentItem: Item {}
    }

    Item {
        id: contentArea
        anchors.centerIn: button
        width: Math.min(implicitWidth, root.width)
        height: Math.min(implicitHeight, root.height)
        implicitWidth: root._hasText ? label.implicitWidth : root.content ? root.content.implicitWidth : 0
        implicitHeight: root._hasText ? label.implicitHeight : root.content ? root.content.implicitHeight : 0
        opacity: button.enabled ? 1 : 0.38

        CustomTextWidget {
            id: label
            objectName: "buttonText"
            anchors.fill: parent
            visible: root._hasText
            label: root._hasText ? String(root.text) : ""
            textAlign: "center"
        }
    }

    Binding {
        target: root.content
        property: "visible"
        value: !root._hasText
        when: root.content !== null
    }
}

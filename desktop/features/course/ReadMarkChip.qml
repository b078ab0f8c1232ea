// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl as Impl
import Lumora
import Lumora.Widgets as W

// A lesson's read mark: "مقروء" on a primary tint, or "غير مقروء" in grey.
// A click toggles it (and does not select the lesson).
//
// Built on the check box template so that a screen reader meets a check
// box that says whether the lesson is read: Qt 6.4 gives a control the
// role, checkable and checked state of its own type, whatever the QML says.
// The lesson's record is the truth: a click asks for the change
// (toggleRequested) and the box follows isRead.
T.CheckBox {
    id: chip

    property bool isRead: false
    signal toggleRequested()

    readonly property color tone: isRead ? AppThemes.primary : "#FF8A8A8A"
    implicitWidth: chipRow.implicitWidth + 16
    implicitHeight: chipRow.implicitHeight + 8
    padding: 0
    spacing: 0
    indicator: null
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    checked: chip.isRead
    // A click leaves the state to the record.
    nextCheckState: function() { return chip.checkState }
    text: chipText.text

    Accessible.name: chipText.text
    Accessible.checkable: true
    Accessible.checked: chip.isRead
    Accessible.description: Localization.locale, Localization.tr(chip.isRead ? "markAsUnread" : "markAsRead")
    Accessible.onPressAction: chip.toggleRequested()
    Accessible.onToggleAction: chip.toggleRequested()
    Keys.onReturnPressed: chip.toggleRequested()
    Keys.onEnterPressed: chip.toggleRequested()
    onClicked: chip.toggleRequested()

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Rectangle {
        objectName: "readMarkBackground"
        radius: height / 2
        color: Qt.rgba(chip.tone.r, chip.tone.g, chip.tone.b, chip.hovered ? 0.2 : 0.12)
        Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.InOutQuad } }
    }
    Item {
        anchors.fill: parent
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 4
            Impl.IconImage {
                anchors.verticalCenter: parent.verticalCenter
                source: chip.isRead ? "qrc:/Lumora/assets/svgs/icons/check_circle.svg"
                                    : "qrc:/Lumora/assets/svgs/icons/circle_outline.svg"
                sourceSize.width: 16
                sourceSize.height: 16
                width: 16
                height: 16
                color: chip.tone
                Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.InOutQuad } }
            }
            W.CustomTextWidget {
                id: chipText
                objectName: "readMarkText"
                Accessible.ignored: true // the chip's own name
                anchors.verticalCenter: parent.verticalCenter
                label: chip.isRead ? "مقروء" : "غير مقروء"
                fontSize: 3.5
                fontWeight: 500
                color: chip.tone
            }
        }
    }
    FocusRing {
        cornerRadius: chip.height / 2
        visible: chip.visualFocus
    }
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl as Impl
import Lumora
import Lumora.Widgets as W

// A lesson's read mark: "مقروء" on a primary tint, or "غير مقروء" in grey.
// A click toggles it (and does not select the lesson).
T.AbstractButton {
    id: chip

    property bool isRead: false
    signal toggled()

    readonly property color tone: isRead ? AppThemes.primary : "#FF8A8A8A"
    implicitWidth: chipRow.implicitWidth + 16
    implicitHeight: chipRow.implicitHeight + 8
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    // Read aloud as a check box that says whether the lesson is read; what
    // a press does is its description.
    Accessible.role: Accessible.CheckBox
    Accessible.name: chipText.text
    Accessible.checkable: true
    Accessible.checked: chip.isRead
    Accessible.description: Localization.locale, Localization.tr(chip.isRead ? "markAsUnread" : "markAsRead")
    Accessible.onPressAction: chip.toggled()
    Accessible.onToggleAction: chip.toggled()
    Keys.onReturnPressed: chip.toggled()
    Keys.onEnterPressed: chip.toggled()
    onClicked: chip.toggled()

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

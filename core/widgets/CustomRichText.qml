// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora

// "haventRecievedCode" then "resend" on one line; only "resend" reacts
// (click, tap, Enter/Space, a screen reader's press) and runs onTap.
Row {
    id: root

    signal tap()

    spacing: space.advanceWidth(" ")

    FontMetrics {
        id: space
        font.family: AppThemes.fontFamily
        font.pixelSize: Units.sp(6)
        font.weight: 700
    }

    CustomTextWidget {
        objectName: "question"
        label: "haventRecievedCode"
        fontSize: 6
        fontWeight: 700
        color: "#73000000"
    }

    CustomTextWidget {
        id: resend
        objectName: "resend"
        label: "resend"
        fontSize: 6
        fontWeight: 700
        color: AppThemes.primary
        activeFocusOnTab: true

        Accessible.role: Accessible.Link
        Accessible.name: resend.text
        Accessible.focusable: true
        Accessible.onPressAction: root.tap()
        Keys.onReturnPressed: root.tap()
        Keys.onEnterPressed: root.tap()
        Keys.onSpacePressed: root.tap()

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.tap()
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -2
            color: "transparent"
            border.width: 2
            border.color: AppThemes.secondary
            radius: 4
            visible: resend.activeFocus
        }
    }
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora

// Draws the toast on screen (ToastQueue, QML name Toasts): a bar 10 from
// the window's edges at the bottom, sliding in and out with an
// ease-out-circular curve. A click dismisses it. Fill the window with it,
// above the pages; it takes no input outside the bar.
Item {
    id: overlay
    objectName: "toastOverlay"

    readonly property bool onScreen: Toasts.phase === Toasts.Entering || Toasts.phase === Toasts.Shown

    Rectangle {
        id: toast
        objectName: "toast"
        visible: Toasts.phase !== Toasts.Idle
        x: 10
        width: Math.max(0, overlay.width - 20)
        height: message.implicitHeight + 32
        radius: 8
        color: Toasts.background
        // Only the slide is animated: a window that changes size moves the
        // bar with its bottom edge at once instead of sweeping it across.
        property real slide: overlay.onScreen ? 1 : 0
        y: overlay.height + 10 - slide * (height + 20)

        Behavior on slide {
            NumberAnimation {
                duration: overlay.onScreen ? Toasts.enterMs : Toasts.leaveMs
                easing.type: Easing.OutCirc
            }
        }

        // Readable on the tree; spoken once, by the window's live region
        // (ToastQueue tells the Announcer), not a second time as an alert.
        Accessible.role: Accessible.StaticText
        Accessible.name: Toasts.message
        Accessible.ignored: !toast.visible

        Text {
            id: message
            objectName: "toastMessage"
            anchors.fill: parent
            anchors.margins: 16
            text: Toasts.message
            textFormat: Text.PlainText
            color: "#FFFFFFFF"
            font.family: AppThemes.fontFamily
            font.pixelSize: 14
            wrapMode: Text.Wrap
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
        }

        TapHandler {
            onTapped: Toasts.dismiss()
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
}

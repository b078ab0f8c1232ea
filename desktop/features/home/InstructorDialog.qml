// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Lumora
import Lumora.Widgets as W

// An instructor's name and biography over the blurred page. The blur, the
// fade and the growth follow one animation; a click outside or the button
// closes it.
Popup {
    id: dialog
    objectName: "instructorDialog"
    property var instructor
    // The page behind: it blurs itself by its `backdropBlur` (a blur
    // sigma), which follows this dialog's animation.
    property Item backdrop
    property real progress: 0
    onProgressChanged: if (backdrop) backdrop.backdropBlur = 5 * progress

    readonly property string fullName: instructor ? instructor.fullName : ""
    readonly property string bio: instructor ? instructor.bio : ""

    width: W.Units.w(300)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    modal: true
    dim: true
    padding: 20
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    opacity: progress
    scale: easeOutBack(progress)

    function easeOutBack(t) {
        const c1 = 1.70158
        const c3 = c1 + 1
        return 1 + c3 * Math.pow(t - 1, 3) + c1 * Math.pow(t - 1, 2)
    }

    enter: Transition { NumberAnimation { property: "progress"; from: 0; to: 1; duration: 300 } }
    exit: Transition { NumberAnimation { property: "progress"; from: 1; to: 0; duration: 220 } }

    Overlay.modal: Item {
        objectName: "instructorBarrier"
        // The dim behind the dialog says nothing: the dialog speaks.
        Accessible.ignored: true
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.25 * dialog.progress)
        }
    }

    background: Rectangle {
        color: "#FFFFFFFF"
        radius: 12
        border.width: 0.4
        border.color: AppThemes.primary
    }

    contentItem: Column {
        spacing: 12
        // Popups sit outside the page tree: follow the language here.
        LayoutMirroring.enabled: Localization.rightToLeft
        LayoutMirroring.childrenInherit: true
        W.CustomTextWidget {
            objectName: "dialogName"
            width: parent.width
            label: dialog.fullName
            maxLines: 2
            fontSize: 6
        }
        W.CustomTextWidget {
            objectName: "dialogBio"
            width: parent.width
            label: dialog.bio
            maxLines: 10
            overflow: "ellipsis"
            fontSize: 4
        }
        W.CustomButton {
            objectName: "dialogClose"
            width: parent.width
            height: 48
            accessibleName: "إغلاق"
            content: W.CustomTextWidget {
                label: "إغلاق"
                fontSize: 4
                color: "#FFFFFFFF"
            }
            onPressed: dialog.close()
        }
    }
}

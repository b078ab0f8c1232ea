// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Lumora
import Lumora.Widgets as W

// "تم تحميل الملف": where the document was saved, with "فتح" (open it with
// the desktop's application) and "الغاء". `finished` tells which closed it.
Popup {
    id: dialog
    objectName: "downloadDialog"

    property string path
    signal finished(bool openFile)
    property bool _open: false

    function show(savedPath) {
        dialog.path = savedPath
        dialog._open = false
        dialog.open()
        Announcer.say("تم تحميل الملف. " + Localization.tr("pdfDownloadedTo") + savedPath)
    }
    function choose(openFile) {
        dialog._open = openFile
        dialog.close()
    }
    onClosed: dialog.finished(dialog._open)

    parent: Overlay.overlay
    width: Math.min(W.Units.w(220), (parent ? parent.width : 600) - 48)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    modal: true
    dim: true
    padding: 24
    closePolicy: Popup.CloseOnEscape

    background: Rectangle {
        color: "#FFFFFFFF"
        radius: 12
    }

    contentItem: Column {
        spacing: 16
        // Popups sit outside the page tree: follow the language here.
        LayoutMirroring.enabled: Localization.rightToLeft
        LayoutMirroring.childrenInherit: true
        W.CustomTextWidget {
            objectName: "downloadDialogTitle"
            width: parent.width
            label: "تم تحميل الملف"
            fontSize: 6
            fontWeight: 600
            color: AppThemes.primary
        }
        W.CustomTextWidget {
            objectName: "downloadDialogText"
            width: parent.width
            label: (Localization.locale, Localization.tr("pdfDownloadedTo")) + dialog.path
            maxLines: 4
            fontSize: 4
        }
        // The actions at the end, the main one last.
        Row {
            spacing: 12
            anchors.right: parent.right
            W.CustomButton {
                objectName: "downloadDialogCancel"
                width: 110
                height: 44
                color: "#FFFFFFFF"
                borderColor: AppThemes.primary
                accessibleName: "الغاء"
                content: W.CustomTextWidget {
                    label: "الغاء"
                    fontSize: 4
                    color: AppThemes.primary
                }
                onPressed: dialog.choose(false)
            }
            W.CustomButton {
                objectName: "downloadDialogOpen"
                width: 110
                height: 44
                accessibleName: "فتح"
                content: W.CustomTextWidget {
                    label: "فتح"
                    fontSize: 4
                    color: "#FFFFFFFF"
                }
                onPressed: dialog.choose(true)
            }
        }
    }
}

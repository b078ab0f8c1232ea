// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Lumora
import Lumora.Widgets as W

// The details of one notification: title, date, the message as HTML and a
// close button. `notification` is the entry as it was when clicked.
BaseBottomSheet {
    id: sheet
    objectName: "notificationDetailsSheet"
    property var notification

    Text {
        objectName: "sheetTitle"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        width: parent.width
        // Plain text, not looked up as a key.
        text: DisplayText.description(sheet.notification ? sheet.notification.title : "")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: AppThemes.fontFamily
        font.pixelSize: 12
        color: "#DD000000"
    }
    W.CustomTextWidget {
        objectName: "sheetDate"
        width: parent.width // its text then starts at the start edge
        label: DateUtils.timeStampToDateHour((sheet.notification ? sheet.notification.createdAt : 0) * 1000)
        fontSize: 6
    }
    Rectangle {
        width: parent.width
        height: 1
        color: "#1F000000"
    }
    W.HtmlText {
        objectName: "sheetMessage"
        width: parent.width
        html: sheet.notification ? sheet.notification.message : ""
        font.family: AppThemes.fontFamily
        font.pixelSize: W.Units.sp(6)
        color: "#FF000000"
        linkColor: AppThemes.primary
    }
    W.CustomButton {
        objectName: "sheetClose"
        width: parent.width
        height: W.Units.h(48)
        accessibleName: "close"
        content: W.CustomTextWidget {
            label: "close"
            fontSize: 6
            color: AppThemes.onSurface
        }
        onPressed: sheet.close()
    }
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora
import Lumora.Widgets as W

// What can be done with a comment: reply (signed in only) and report.
BaseBottomSheet {
    id: sheet
    closeButton: true
    property commentTarget target
    property bool isLogin: false

    // The next sheet opens over the window once this one is closing.
    function openNext(page, properties) {
        const host = sheet.parent
        sheet.close()
        SheetLauncher.open(host, page, properties)
    }

    BlogText {
        width: parent.width
        label: "commentOptions"
        pixelSize: 18
        fontWeight: 700
    }
    OptionRow {
        objectName: "replyOption"
        visible: sheet.isLogin
        width: parent.width
        icon: "qrc:/Lumora/assets/svgs/replay.svg"
        label: "reply"
        onChosen: sheet.openNext(Pages.BlogReplySheet, { target: sheet.target })
    }
    OptionRow {
        objectName: "reportOption"
        width: parent.width
        icon: "qrc:/Lumora/assets/svgs/report.svg"
        label: "report"
        onChosen: sheet.openNext(Pages.BlogReportSheet, { target: sheet.target })
    }
}

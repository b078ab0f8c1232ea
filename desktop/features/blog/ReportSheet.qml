// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora
import Lumora.Widgets as W

// A message to the reviewers about a comment. Closes on its first send,
// without waiting for the answer.
BaseBottomSheet {
    id: sheet
    closeButton: true
    property commentTarget target

    CommentSheetState {
        id: state
        target: sheet.target
    }
    onOpened: input.inputItem.forceActiveFocus()

    function send() {
        if (state.sendReport(input.text))
            sheet.close()
    }

    BlogText {
        objectName: "reportSheetTitle"
        width: parent.width
        label: "messageToReviewer"
        pixelSize: 18
        fontWeight: 700
    }
    DescriptionInput {
        id: input
        objectName: "reportInput"
        width: parent.width
        hint: "description"
        lines: 8
        onSubmitted: sheet.send()
    }
    SheetButton {
        objectName: "sendReport"
        label: "report"
        onPressed: sheet.send()
    }
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora
import Lumora.Widgets as W

// A new comment on the article, or a reply to one of its comments. Sends
// the trimmed text; closes when the request has completed.
BaseBottomSheet {
    id: sheet
    closeButton: true
    property commentTarget target

    CommentSheetState {
        id: state
        target: sheet.target
        onSent: sheet.close()
    }
    onOpened: input.inputItem.forceActiveFocus()

    function send() { state.sendComment(input.text) }

    BlogText {
        objectName: "replySheetTitle"
        width: parent.width
        label: sheet.target.isReply ? "replyToComment" : "comments"
        pixelSize: 18
        fontWeight: 700
    }
    DescriptionInput {
        id: input
        objectName: "replyInput"
        width: parent.width
        hint: "description"
        lines: 8
        onSubmitted: sheet.send()
    }
    SheetButton {
        objectName: "submitComment"
        label: "submitComment"
        busy: state.isSending
        onPressed: sheet.send()
    }
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// HTML from the server, shown as rich text that loads nothing by itself:
// no images, style sheets or scripts (HtmlSanitizer); links open in the
// browser when they are http or https addresses. A long body is prepared
// off the UI thread and bounded (HtmlBody); it is shown in blocks, the first
// here and the others beneath it, one more each turn of the event loop, so
// that no frame lays out much of it.
Text {
    id: root

    property string html
    // The body is prepared (a long one takes a moment).
    readonly property alias ready: body.ready
    // The blocks shown so far, of body.blocks.length.
    readonly property int blocksShown: body.blocks.length > 0 ? 1 + rest.count : 0

    text: body.blocks.length > 0 ? body.blocks[0] : ""
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    height: rest.count > 0 ? root.contentHeight + restColumn.height : root.implicitHeight
    onLinkActivated: (link) => ShellActions.openLink(link)

    // Read as plain text by screen readers, block by block (the words, not
    // the markup); nothing while hidden or empty.
    Accessible.role: Accessible.StaticText
    Accessible.name: body.plainBlocks.length > 0 ? body.plainBlocks[0] : ""
    Accessible.ignored: !root.visible || root.html.length === 0

    HtmlBody {
        id: body
        html: root.html
        onTextChanged: rest.clear()
    }

    ListModel {
        id: rest
    }
    Timer {
        interval: 0
        repeat: true
        running: rest.count + 1 < body.blocks.length
        onTriggered: rest.append({})
    }

    Column {
        id: restColumn
        y: root.contentHeight
        width: root.width
        Repeater {
            model: rest
            delegate: Text {
                required property int index
                width: restColumn.width
                text: body.blocks[index + 1] ?? ""
                textFormat: Text.RichText
                wrapMode: root.wrapMode
                font: root.font
                color: root.color
                linkColor: root.linkColor
                lineHeight: root.lineHeight
                lineHeightMode: root.lineHeightMode
                horizontalAlignment: root.horizontalAlignment
                onLinkActivated: (link) => ShellActions.openLink(link)
                Accessible.role: Accessible.StaticText
                Accessible.name: body.plainBlocks[index + 1] ?? ""
            }
        }
    }

    HoverHandler {
        cursorShape: root.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}

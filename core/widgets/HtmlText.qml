import QtQuick
import Lumora

// HTML from the server, shown as rich text that loads nothing by itself:
// no images, style sheets or scripts (HtmlSanitizer); links open in the
// browser when they are http or https addresses.
Text {
    id: root

    property string html

    text: HtmlSanitizer.sanitize(root.html)
    textFormat: Text.RichText
    // A reader gets the words, not the markup.
    Accessible.role: Accessible.StaticText
    Accessible.name: HtmlSanitizer.plainText(root.html)
    Accessible.ignored: !root.visible || root.html.length === 0
    wrapMode: Text.Wrap
    onLinkActivated: (link) => ShellActions.openLink(link)

    HoverHandler {
        cursorShape: root.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}

import QtQuick
import Lumora

// HTML sent by the server (article descriptions and bodies): Qt Quick's
// rich text, markup only, no scripts. Links open in the browser on click,
// and only http and https ones (ShellActions.openLink).
Text {
    id: html
    property real pixelSize: 14
    property real lineHeightFactor: 1.6

    textFormat: Text.RichText
    wrapMode: Text.Wrap
    font.family: AppThemes.fontFamily
    font.pixelSize: html.pixelSize
    color: BlogStyle.greyA5
    lineHeight: html.lineHeightFactor
    linkColor: AppThemes.primary
    onLinkActivated: (link) => ShellActions.openLink(link)

    HoverHandler {
        cursorShape: html.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}

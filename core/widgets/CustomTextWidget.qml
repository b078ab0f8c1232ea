// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora

// The one text control. `label` is a string-table key or a plain text (shown
// unchanged when it is no key). Absent inputs come from the text role named
// by `style` (display medium when none); a given `fontSize` always starts
// from display medium. Sizes are font units set in pixels, so the system's
// text-size setting never changes them. The style rules are
// ControlSupport.buildTextStyle (C++).
//
// textAlign: "start" | "end" | "left" | "right" | "center" | "justify"
// overflow:  "ellipsis" | "clip" | "fade" (drawn as clip) | "visible"
// decoration: "none" | "underline" | "overline" | "lineThrough"
// maxLines: 1 by default; 0 or less means no limit.
Item {
    id: root

    property string label
    property string textAlign: "start"
    property int maxLines: 1
    property string overflow: "ellipsis"
    property var fontSize: undefined
    property var fontWeight: undefined
    property var color: undefined
    property string decoration: "none"
    property var decorationColor: undefined
    property var decorationThickness: undefined
    property string style: ""

    // What is drawn, for layouts and tests.
    readonly property var textStyle: ControlSupport.buildTextStyle({
        fontSize: root.fontSize,
        fontWeight: root.fontWeight,
        color: root.color,
        decoration: root.decoration,
        decorationColor: root.decorationColor,
        decorationThickness: root.decorationThickness,
        style: root.style
    })
    readonly property string text: textItem.text
    readonly property alias font: textItem.font
    readonly property alias effectiveColor: textItem.color
    readonly property alias truncated: textItem.truncated
    readonly property alias lineCount: textItem.lineCount
    readonly property alias contentItem: textItem

    implicitWidth: textItem.implicitWidth
    implicitHeight: textItem.implicitHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: textItem.text
    // A hidden text stays off the tree: a screen reader would still read it.
    Accessible.ignored: !root.visible || textItem.text.length === 0
    // A text cut for display is read whole (within bounds).
    Accessible.description: root._whole.length > textItem.text.length ? DisplayText.description(root._whole) : ""

    // The looked-up text before it is bounded for display.
    readonly property string _whole: Localization.locale, Localization.tr(root.label)

    Text {
        id: textItem
        anchors.fill: parent
        // Bounded before layout: a label of a few lines shows a title's
        // worth of a text of any length.
        text: DisplayText.lines(root._whole, root.maxLines)
        textFormat: Text.PlainText
        color: root.textStyle.color
        font.family: root.textStyle.fontFamily
        font.pixelSize: Math.max(1, Units.sp(root.textStyle.fontSize))
        font.weight: root.textStyle.fontWeight
        font.letterSpacing: root.textStyle.letterSpacing
        // One line draws its decoration itself (colour, thickness); several
        // lines fall back to the typeface's own lines in the text colour.
        font.underline: !decorationLine.visible && root.textStyle.decoration === "underline"
        font.overline: !decorationLine.visible && root.textStyle.decoration === "overline"
        font.strikeout: !decorationLine.visible && root.textStyle.decoration === "lineThrough"
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: root._alignment()
        wrapMode: root.maxLines === 1 ? Text.NoWrap : Text.Wrap
        maximumLineCount: root.maxLines > 0 ? root.maxLines : 2147483647
        elide: root.overflow === "ellipsis" ? Text.ElideRight : Text.ElideNone
        clip: root.overflow === "clip" || root.overflow === "fade"
    }

    FontMetrics {
        id: metrics
        font: textItem.font
    }

    Rectangle {
        id: decorationLine
        objectName: "decorationLine"
        visible: root.textStyle.decoration !== "none" && textItem.lineCount <= 1 && textItem.text.length > 0
        readonly property real lineWidth: Math.min(textItem.contentWidth, textItem.width)
        readonly property real baselineY: textItem.y + (textItem.height - textItem.contentHeight) / 2 + metrics.ascent
        width: lineWidth
        height: Math.max(1, root.textStyle.decorationThickness * metrics.lineWidth)
        color: root.textStyle.decorationColor
        x: {
            switch (textItem.effectiveHorizontalAlignment) {
            case Text.AlignRight: return textItem.width - lineWidth
            case Text.AlignHCenter: return (textItem.width - lineWidth) / 2
            default: return 0
            }
        }
        y: {
            switch (root.textStyle.decoration) {
            case "overline": return baselineY - metrics.overlinePosition - height / 2
            case "lineThrough": return baselineY - metrics.strikeOutPosition - height / 2
            default: return baselineY + metrics.underlinePosition - height / 2
            }
        }
    }

    function _alignment() {
        // AlignLeft/AlignRight are mirrored in right-to-left layouts, which
        // is what start/end mean; left/right stay physical.
        const mirrored = textItem.LayoutMirroring.enabled
        switch (root.textAlign) {
        case "end": return Text.AlignRight
        case "left": return mirrored ? Text.AlignRight : Text.AlignLeft
        case "right": return mirrored ? Text.AlignLeft : Text.AlignRight
        case "center": return Text.AlignHCenter
        case "justify": return Text.AlignJustify
        default: return Text.AlignLeft
        }
    }
}

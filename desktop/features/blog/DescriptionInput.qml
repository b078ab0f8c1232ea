// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Lumora

// A multi-line text field of `lines` lines (descriptionInput): white, a
// light border, the hint below 14 pixels, no length limit. Ctrl+Enter
// runs `submitted`.
Rectangle {
    id: root
    property string hint
    property int lines: 8
    property bool error: false
    readonly property alias text: area.text
    readonly property alias inputItem: area
    signal submitted()

    implicitHeight: area.font.pixelSize * 1.6 * lines + 24
    color: "#FFFFFFFF"
    radius: 10
    border.width: area.activeFocus ? 2 : 1
    border.color: root.error ? "#FFC94127" : area.activeFocus ? AppThemes.primary : BlogStyle.greyE7

    function moveFocus(event: KeyEvent, forward: bool) {
        // Past the field and the scroll view around it.
        let next = area.nextItemInFocusChain(forward)
        for (let i = 0; next && i < 8 && (next === area || root.holds(next, area)); ++i)
            next = next.nextItemInFocusChain(forward)
        if (next && next !== area)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        event.accepted = true
    }
    function holds(ancestor: Item, item: Item): bool {
        for (let at = item; at; at = at.parent)
            if (at === ancestor)
                return true
        return false
    }

    ScrollView {
        anchors.fill: parent
        anchors.margins: 2
        TextArea {
            id: area
            objectName: "descriptionInput"
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            font.family: AppThemes.fontFamily
            font.pixelSize: 16
            color: BlogStyle.greyB2
            selectByMouse: true
            background: null
            leftPadding: 10
            rightPadding: 10
            topPadding: 10
            bottomPadding: 10
            Accessible.name: Localization.locale, Localization.tr(root.hint)
            // Tab moves on, as from every other field: a comment has no use
            // for a tab character, and a keyboard alone must leave the field.
            Keys.onPressed: (event) => {
                const step = ControlSupport.tabStep(event.key, event.modifiers)
                if (step !== 0) {
                    root.moveFocus(event, step > 0)
                } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                        && (event.modifiers & Qt.ControlModifier)) {
                    event.accepted = true
                    root.submitted()
                }
            }

            Text {
                objectName: "descriptionHint"
                x: area.leftPadding
                y: area.topPadding
                width: area.width - area.leftPadding - area.rightPadding
                visible: area.length === 0 && area.preeditText.length === 0
                text: Localization.locale, Localization.tr(root.hint)
                font.family: AppThemes.fontFamily
                font.pixelSize: 14
                color: BlogStyle.greyA5
                horizontalAlignment: Localization.rightToLeft ? Text.AlignRight : Text.AlignLeft
                LayoutMirroring.enabled: false
            }
        }
    }
}

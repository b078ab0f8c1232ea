// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

pragma ComponentBehavior: Bound
import QtQuick
import Lumora
import Lumora.Widgets as W

// A code input of `length` cells, one character in each, shown as typed.
// One hidden input holds the text, so typing, deleting, pasting and the
// system's one-time-code autofill behave as in any text field; a newly
// typed character scales into its cell over 180 ms.
FocusScope {
    id: root

    property int length: 5
    property alias text: input.text
    readonly property alias inputItem: input

    implicitWidth: cells.implicitWidth
    implicitHeight: cells.implicitHeight

    Accessible.role: Accessible.EditableText
    Accessible.name: Localization.locale, Localization.tr("pleaseEnterOtp")

    TextInput {
        id: input
        objectName: "otpInput"
        focus: true
        width: 1
        height: 1
        opacity: 0
        maximumLength: root.length
        // A numeric keyboard where there is one; content type for autofill.
        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
        cursorVisible: false
        selectByMouse: false
    }

    Row {
        id: cells
        anchors.centerIn: parent
        spacing: W.Units.w(6)
        // A code reads left to right, in Arabic too.
        layoutDirection: Qt.LeftToRight
        LayoutMirroring.enabled: false

        Repeater {
            model: root.length
            Rectangle {
                id: cell
                objectName: "otpCell" + index
                required property int index
                readonly property string character: index < input.text.length ? input.text.charAt(index) : ""
                readonly property bool current: input.activeFocus
                                                && index === Math.min(input.text.length, root.length - 1)

                implicitWidth: glyph.implicitWidth + 2 * W.Units.w(10)
                implicitHeight: glyph.implicitHeight + 2 * W.Units.h(10)
                width: Math.max(implicitWidth, sample.implicitWidth + 2 * W.Units.w(10))
                height: implicitHeight
                radius: W.Units.r(10)
                color: "transparent"
                border.width: current ? 2 : 1
                border.color: current ? AppThemes.primary : "#FFB4B4B4"

                W.CustomTextWidget {
                    id: glyph
                    objectName: "otpGlyph"
                    anchors.centerIn: parent
                    label: cell.character.length > 0 ? cell.character : " "
                    style: "displayLarge"
                    textAlign: "center"
                    scale: 1
                }
                // The width of a digit, so empty cells keep their size.
                W.CustomTextWidget {
                    id: sample
                    visible: false
                    label: "0"
                    style: "displayLarge"
                }

                onCharacterChanged: if (character.length > 0) appear.restart()
                NumberAnimation {
                    id: appear
                    target: glyph
                    property: "scale"
                    from: 0
                    to: 1
                    duration: 180
                    easing.type: Easing.InQuad
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.IBeamCursor
                    onClicked: input.forceActiveFocus(Qt.MouseFocusReason)
                }
            }
        }
    }
}

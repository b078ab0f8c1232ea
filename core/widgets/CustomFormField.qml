// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls.impl as Impl
import Lumora

// An outlined single-line text input.
//
// textHolder: a TextHolder the screen creates and reads; kept in step both
//   ways. validator: function(text) -> error text, or null/undefined when
//   valid; an empty text marks the field invalid without a message. The
//   error shows once the person has edited the field, or after validate().
// digitsOnly: accept only 0-9. inputFilters: a list that, when given,
//   replaces digitsOnly; entries are /regex/ or "pattern" (keep matches),
//   {deny: /regex/}, {maxLength: n} or function(text, previous) -> text.
// keyboardType: "text" | "number" | "phone" | "email" | "url".
// inputAction: an EnterKey type (EnterKey.Next, ...).
// onChanged(text), onSubmitted(text): after an edit, on Enter.
// focus handling: the field is a FocusScope; call forceActiveFocus().
FocusScope {
    id: root

    property string hint
    property TextHolder textHolder: null
    property bool obscure: false
    property string keyboardType: "text"
    property real radius: 10
    property real hPadding: 10
    property var vPadding: undefined      // absent: 20 height units when wide, else 0
    property var validator: null
    property bool filled: false
    property var fillColor: undefined
    property Item suffix: null
    property url prefixIcon
    property bool digitsOnly: false
    property var inputFilters: undefined
    property int inputAction: Qt.EnterKeyDefault
    property int maxLines: 1              // single line only

    signal changed(string text)
    signal submitted(string text)

    readonly property alias text: input.text
    readonly property alias inputItem: input
    // What the validator says now (null when valid).
    readonly property var error: _validate(input.text)
    readonly property bool hasError: error !== null && error !== undefined
    readonly property bool errorVisible: _interacted && hasError
    // `validator` holds a JavaScript function; call it through a local.
    function _validate(text) {
        const check = root.validator
        return check ? check(text) : null
    }
    readonly property bool inputFocused: input.activeFocus

    property bool _interacted: false
    property string _lastText: ""

    // Shows the error (if any) and tells whether the text is valid.
    function validate() {
        _interacted = true
        return !hasError
    }

    implicitWidth: 240
    implicitHeight: column.implicitHeight

    onSuffixChanged: _place()
    Component.onCompleted: {
        if (maxLines !== 1)
            console.info("CustomFormField: single-line input; maxLines", maxLines, "ignored")
        if (textHolder)
            input.text = textHolder.text
        _lastText = input.text
        _place()
    }
    function _place() {
        if (suffix) {
            suffix.parent = suffixArea
            suffix.anchors.centerIn = suffixArea
        }
    }

    Connections {
        target: root.textHolder
        function onTextChanged() {
            if (input.text !== root.textHolder.text) {
                input.text = root.textHolder.text
                root._lastText = input.text
            }
        }
    }

    Column {
        id: column
        width: parent.width
        spacing: 4

        Rectangle {
            id: box
            objectName: "outline"
            // Presses inside the outline (suffix and prefix included) keep
            // the focus; see FocusReleaser.
            property bool focusBoundary: true
            readonly property real vPad: root.vPadding !== undefined && root.vPadding !== null
                                         ? root.vPadding : (Units.isTablet ? Units.h(20) : 0)
            width: parent.width
            implicitHeight: Math.max(input.implicitHeight, suffixArea.implicitHeight) + 2 * vPad
            height: implicitHeight
            radius: root.radius
            color: root.filled ? (root.fillColor !== undefined && root.fillColor !== null
                                  ? root.fillColor : "#0A000000")
                               : "transparent"
            border.width: 1
            border.color: input.activeFocus ? "#FF000000"
                        : root.errorVisible ? "#FFC94127"
                        : "#FFCBD5E1"

            TapHandler {
                onTapped: input.forceActiveFocus(Qt.MouseFocusReason)
            }

            Impl.IconImage {
                id: prefix
                objectName: "prefixIcon"
                visible: String(root.prefixIcon).length > 0
                anchors.left: parent.left
                anchors.leftMargin: root.hPadding
                anchors.verticalCenter: parent.verticalCenter
                width: visible ? Units.sp(8) : 0
                height: width
                sourceSize.width: width
                sourceSize.height: height
                source: root.prefixIcon
                color: "#8A000000"
            }

            TextInput {
                id: input
                objectName: "input"
                focus: true
                anchors.left: prefix.visible ? prefix.right : parent.left
                anchors.right: suffixArea.left
                anchors.leftMargin: root.hPadding
                anchors.rightMargin: root.hPadding
                anchors.verticalCenter: parent.verticalCenter
                clip: true
                enabled: root.enabled
                activeFocusOnTab: true
                selectByMouse: true
                color: "#DD000000"
                selectionColor: AppThemes.primary
                selectedTextColor: "#FFFFFFFF"
                font.family: AppThemes.fontFamily
                font.pixelSize: Units.sp(6)
                horizontalAlignment: TextInput.AlignLeft
                echoMode: root.obscure ? TextInput.Password : TextInput.Normal
                passwordCharacter: "\u2022"
                inputMethodHints: root._hints()
                EnterKey.type: root.inputAction

                Accessible.role: Accessible.EditableText
                Accessible.name: Localization.locale, Localization.tr(root.hint)
                Accessible.passwordEdit: root.obscure

                onTextEdited: {
                    const filtered = ControlSupport.filterInput(text, root._lastText, root.digitsOnly, root.inputFilters)
                    if (filtered !== text) {
                        const fromEnd = text.length - cursorPosition
                        text = filtered
                        cursorPosition = Math.max(0, filtered.length - fromEnd)
                    }
                    root._interacted = true
                    if (text === root._lastText)
                        return
                    root._lastText = text
                    if (root.textHolder)
                        root.textHolder.text = text
                    root.changed(text)
                }
                onAccepted: root.submitted(text)

                CustomTextWidget {
                    id: hintText
                    objectName: "hint"
                    anchors.fill: parent
                    visible: input.text.length === 0 && input.preeditText.length === 0
                    label: root.hint
                    fontSize: 6
                    fontWeight: 400
                    color: "#FF9E9E9E"
                }
            }

            // After the input: the Tab order is the reading order, field
            // first, then the button at its end (on the left in Arabic).
            Item {
                id: suffixArea
                anchors.right: parent.right
                anchors.rightMargin: root.suffix ? root.hPadding : 0
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: root.suffix ? root.suffix.width : 0
                implicitHeight: root.suffix ? root.suffix.height : 0
            }
        }

        CustomTextWidget {
            id: errorText
            objectName: "errorText"
            width: parent.width
            visible: root.errorVisible && String(root.error).length > 0
            label: root.hasError ? String(root.error) : ""
            maxLines: 1
            fontSize: 5
            fontWeight: 400
            color: AppThemes.error
        }
    }

    function _hints() {
        let hints = Qt.ImhNone
        switch (keyboardType) {
        case "number": hints = Qt.ImhDigitsOnly; break
        case "phone": hints = Qt.ImhDialableCharactersOnly; break
        case "email": hints = Qt.ImhEmailCharactersOnly; break
        case "url": hints = Qt.ImhUrlCharactersOnly; break
        }
        if (obscure)
            hints |= Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        return hints
    }
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora

// A caption above a CustomFormField, with 10 height units of space below.
// `width` is the field's width. Every CustomFormField parameter passes
// through; fillColor defaults to onSurface, hPadding to 10.
FocusScope {
    id: root

    property string label
    property bool hideLabel: false
    property string hint
    property var fillColor: undefined
    property real hPadding: 10

    property TextHolder textHolder: null
    property bool obscure: false
    property string keyboardType: "text"
    property real radius: 10
    property var vPadding: undefined
    property var validator: null
    property bool filled: false
    property Item suffix: null
    property url prefixIcon
    property bool digitsOnly: false
    property var inputFilters: undefined
    property int inputAction: Qt.EnterKeyDefault
    property int maxLines: 1

    signal changed(string text)
    signal submitted(string text)

    readonly property alias field: field
    readonly property alias text: field.text
    function validate() { return field.validate() }

    implicitWidth: field.implicitWidth
    implicitHeight: column.implicitHeight + Units.h(10)

    Column {
        id: column
        width: parent.width

        CustomTextWidget {
            id: caption
            objectName: "caption"
            visible: !root.hideLabel
            width: parent.width
            label: root.label
            fontWeight: 500
            color: AppThemes.inverseSurface
            style: "labelSmall"
        }
        Item {
            visible: !root.hideLabel
            width: 1
            height: Units.h(5)
        }
        CustomFormField {
            id: field
            objectName: "field"
            width: parent.width
            focus: true
            hint: Localization.locale, Localization.tr(root.hint)
            fillColor: root.fillColor !== undefined && root.fillColor !== null ? root.fillColor : AppThemes.onSurface
            hPadding: root.hPadding
            textHolder: root.textHolder
            obscure: root.obscure
            keyboardType: root.keyboardType
            radius: root.radius
            vPadding: root.vPadding
            validator: root.validator
            filled: root.filled
            suffix: root.suffix
            prefixIcon: root.prefixIcon
            digitsOnly: root.digitsOnly
            inputFilters: root.inputFilters
            inputAction: root.inputAction
            maxLines: root.maxLines
            onChanged: (text) => root.changed(text)
            onSubmitted: (text) => root.submitted(text)
        }
    }
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Lumora

// A light-on-dark slider that follows `current` while it is not held.
Slider {
    id: slider
    property string accessibleKey
    property real current
    // Text read out with the name, e.g. the elapsed time.
    property string valueText

    focusPolicy: Qt.StrongFocus
    Accessible.name: Localization.locale, Localization.tr(slider.accessibleKey)
    Accessible.description: slider.valueText

    Binding on value {
        when: !slider.pressed
        value: slider.current
        restoreMode: Binding.RestoreNone
    }

    // The track and the handle give the slider its height: without theirs
    // a layout makes it zero high, and it can be neither seen nor pressed.
    background: Rectangle {
        implicitHeight: 4
        x: slider.leftPadding
        y: slider.topPadding + slider.availableHeight / 2 - height / 2
        width: slider.availableWidth
        height: 4
        radius: 2
        color: "#59FFFFFF"
        Rectangle {
            width: slider.visualPosition * parent.width
            height: parent.height
            radius: 2
            color: "#FFFFFF"
        }
    }
    handle: Rectangle {
        implicitWidth: 14
        implicitHeight: 14
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
        y: slider.topPadding + slider.availableHeight / 2 - height / 2
        width: 14
        height: 14
        radius: 7
        color: "#FFFFFF"
        border.width: slider.activeFocus ? 2 : 0
        border.color: "#762D51"
    }
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

pragma Singleton
import QtQuick
import Lumora

// Design units for views: sizes of the 375 x 812 design frame, scaled to the
// window. Bindings that call these re-evaluate on every resize.
QtObject {
    readonly property real wf: DesignUnits.widthFactor
    readonly property real hf: DesignUnits.heightFactor
    readonly property real rf: DesignUnits.radiusFactor
    readonly property real ff: DesignUnits.fontFactor
    readonly property real windowWidth: DesignUnits.windowWidth
    readonly property real windowHeight: DesignUnits.windowHeight
    // Always true on the desktop (minimum width 950), kept for the controls
    // that branch on it.
    readonly property bool isTablet: windowWidth >= 600

    function w(v) { return v * wf }
    function h(v) { return v * hf }
    function r(v) { return v * rf }
    function sp(v) { return v * ff }
}

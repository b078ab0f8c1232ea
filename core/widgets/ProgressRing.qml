// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Shapes
import Lumora

// A circular progress indicator: determinate while `value` is 0..1 (larger
// values draw full), spinning when `indeterminate` is set.
Item {
    id: root

    property real value: 0
    property bool indeterminate: false
    property real strokeWidth: 4
    property color color: AppThemes.primary
    property color trackColor: "transparent"

    implicitWidth: 36
    implicitHeight: 36

    Accessible.role: Accessible.ProgressBar
    Accessible.name: Localization.locale, Localization.tr("loading")
    Accessible.ignored: !root.visible

    readonly property real _radius: (Math.min(width, height) - strokeWidth) / 2
    property real _sweep: indeterminate ? 90 : 360 * Math.max(0, Math.min(1, value))

    Shape {
        id: ring
        anchors.centerIn: parent
        width: Math.min(root.width, root.height)
        height: width

        ShapePath {
            strokeColor: root.trackColor
            strokeWidth: root.strokeWidth
            fillColor: "transparent"
            PathAngleArc {
                centerX: ring.width / 2; centerY: ring.height / 2
                radiusX: root._radius; radiusY: root._radius
                startAngle: 0; sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: root.color
            strokeWidth: root.strokeWidth
            fillColor: "transparent"
            capStyle: root._sweep >= 360 ? ShapePath.FlatCap : ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.width / 2; centerY: ring.height / 2
                radiusX: root._radius; radiusY: root._radius
                startAngle: -90; sweepAngle: root._sweep
            }
        }

        RotationAnimator on rotation {
            running: root.indeterminate && root.visible
            from: 0; to: 360
            duration: 1400
            loops: Animation.Infinite
        }
    }

    // The arc grows and shrinks while it turns, as the native indicator does.
    SequentialAnimation on _sweep {
        running: root.indeterminate && root.visible
        loops: Animation.Infinite
        NumberAnimation { from: 20; to: 270; duration: 700; easing.type: Easing.InOutCubic }
        NumberAnimation { from: 270; to: 20; duration: 700; easing.type: Easing.InOutCubic }
    }
}

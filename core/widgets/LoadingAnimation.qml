// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// Rings that grow outward from the centre and fade, one cycle every
// 1800 ms, 50 across with rings 6 wide, inside a box 40 width units wide.
Item {
    id: root
    objectName: "loadingAnimation"

    property var color: undefined // absent: the scheme's primary
    readonly property color _color: color === undefined || color === null ? AppThemes.primary : color
    readonly property int cycleMs: 1800

    implicitWidth: Units.w(40)
    implicitHeight: 50

    Accessible.role: Accessible.Animation
    Accessible.name: Localization.locale, Localization.tr("loading")
    Accessible.ignored: !root.visible
    onVisibleChanged: if (visible) Announcer.say(Localization.tr("loading"))
    Component.onCompleted: if (visible) Announcer.say(Localization.tr("loading"))

    Repeater {
        model: 2
        Rectangle {
            id: ring
            required property int index
            anchors.centerIn: parent
            width: 50
            height: 50
            radius: 25
            color: "transparent"
            border.width: 6
            border.color: root._color
            scale: 0
            opacity: 1

            SequentialAnimation {
                running: root.visible
                loops: Animation.Infinite
                // The second ring runs half a cycle behind the first.
                PauseAnimation { duration: ring.index * root.cycleMs / 2 }
                SequentialAnimation {
                    loops: Animation.Infinite
                    ParallelAnimation {
                        NumberAnimation {
                            target: ring; property: "scale"; from: 0; to: 1
                            duration: root.cycleMs
                            easing.type: Easing.Bezier; easing.bezierCurve: [0.21, 0.53, 0.56, 0.8, 1, 1]
                        }
                        NumberAnimation {
                            target: ring; property: "opacity"; from: 1; to: 0
                            duration: root.cycleMs
                            easing.type: Easing.Bezier; easing.bezierCurve: [0.21, 0.53, 0.56, 0.8, 1, 1]
                        }
                    }
                }
            }
        }
    }
}

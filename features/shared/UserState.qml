// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora
import Lumora.Widgets as W

// The start gate: the logo on a blank page while the session is checked.
Item {
    id: root
    objectName: "userState"
    property var routeArgument

    UserStateController {
        id: gate
    }

    Rectangle {
        anchors.fill: parent
        color: "#FFFFFFFF"
    }

    Image {
        id: logo
        objectName: "userStateLogo"
        anchors.centerIn: parent
        width: W.Units.w(200)
        height: sourceSize.width > 0 ? width * sourceSize.height / sourceSize.width : width
        fillMode: Image.PreserveAspectFit
        // A texture of its own: the first frame does not wait for the atlas.
        source: "image://lumora-standalone/assets/images/app_logo.png"

        // A bright band that sweeps once across the logo.
        Item {
            anchors.fill: parent
            clip: true

            Rectangle {
                id: band
                objectName: "userStateShimmer"
                width: logo.width * 0.4
                height: logo.height * 2
                y: -logo.height / 2
                x: -width
                // Off the first frame: it starts outside the logo anyway.
                visible: x > -width
                rotation: 20
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: "#00FFFFFF" }
                    GradientStop { position: 0.5; color: "#AAFFFFFF" }
                    GradientStop { position: 1.0; color: "#00FFFFFF" }
                }

                NumberAnimation on x {
                    from: -band.width
                    to: logo.width
                    duration: 900
                    easing.type: Easing.InOutQuad
                    running: true
                    loops: 1
                }
            }
        }
    }

    Component.onCompleted: gate.checkUserState(root)
}

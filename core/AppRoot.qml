// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Templates as T
import Lumora
import Lumora.Widgets as W

// The application root: the route stack, laid out right to left for Arabic,
// with the one toast overlay above every page.
Item {
    id: appRoot
    objectName: "appRoot"

    LayoutMirroring.enabled: Localization.rightToLeft
    LayoutMirroring.childrenInherit: true

    // The pages; off the accessibility tree while a modal sheet or dialog
    // is open above them.
    ModalScope {
        objectName: "pageScope"
        anchors.fill: parent
        Accessible.role: Accessible.Pane

        // The template with the transitions of the Controls' stack: the
        // Controls and their style load with the first page that uses them,
        // not before the start gate's first frame.
        T.StackView {
            id: stack
            objectName: "routeStack"
            anchors.fill: parent
            focus: true

            // A page slides in from one side while the other slides out,
            // as the Controls' stack does.
            readonly property real side: mirrored ? -width : width
            component Slide: Transition {
                id: slide
                property real from
                property real to
                XAnimator { from: slide.from; to: slide.to; duration: 400; easing.type: Easing.OutCubic }
            }
            pushEnter: Slide { from: stack.side; to: 0 }
            pushExit: Slide { from: 0; to: -stack.side }
            replaceEnter: Slide { from: stack.side; to: 0 }
            replaceExit: Slide { from: 0; to: -stack.side }
            popEnter: Slide { from: -stack.side; to: 0 }
            popExit: Slide { from: 0; to: stack.side }

            Connections {
                target: Navigator
                function onReplaced(page, properties) { stack.replace(null, page, properties) }
                function onPushed(page, properties) { stack.push(page, properties) }
                function onPopped() { stack.pop() }
            }
        }
    }

    // Above every page: the one toast on screen.
    W.ToastOverlay {
        anchors.fill: parent
        z: 100
    }

    // What a screen reader is told of changes (Announcer.say).
    W.LiveRegion {
        z: 101
    }

    // A press outside the focused text field takes the focus from it.
    FocusReleaser {}

    Component.onCompleted: Navigator.goTo("/")
}

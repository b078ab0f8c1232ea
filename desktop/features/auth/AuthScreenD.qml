// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Lumora
import Lumora.Widgets as W

// The sign-in route: one card with the form on one half and the logo on the
// other, centred in a page that scrolls when the window is low. The
// recovery sheet rises over it from the bottom.
Item {
    id: page
    objectName: "authScreen"

    property var routeArgument
    readonly property DAuthController auth: Controllers.dAuthController()
    readonly property var pad: UIConstants.mobileBodyPadding

    Rectangle {
        anchors.fill: parent
        color: AppThemes.surface
    }

    Flickable {
        id: scroller
        objectName: "authScroller"
        anchors.fill: parent
        // The sheet is modal: nothing below it takes clicks or focus.
        enabled: !sheetLoader.active
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: Math.max(height, switcher.height + page.pad.top + page.pad.bottom)
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        // The card, keyed on the controller's status: a new status fades
        // and grows in over 550 ms while the old one does the reverse.
        Item {
            id: switcher
            objectName: "cardSwitcher"
            x: page.pad.left
            y: Math.max(page.pad.top, (scroller.height - height) / 2)
            width: scroller.width - page.pad.left - page.pad.right
            height: card.height
            clip: cardTransition.running

            property int shownStatus: page.auth ? page.auth.authStatus : 0
            onShownStatusChanged: cardTransition.restart()

            Item {
                id: card
                objectName: "loginCard"
                width: parent.width
                height: content.implicitHeight + 2 * inset
                transform: Scale { id: cardGrowth; origin.y: card.height / 2; yScale: 1 }
                readonly property real inset: W.Units.r(40)

                // A soft shadow of black at 54 %, under a white card.
                Repeater {
                    model: 3
                    Rectangle {
                        required property int index
                        anchors.fill: parent
                        anchors.margins: -(index + 1)
                        anchors.topMargin: -(index + 1) + 2
                        radius: 4 + index + 1
                        color: "transparent"
                        border.width: 1
                        border.color: Qt.rgba(0, 0, 0, 0.54 * (0.22 - index * 0.07))
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 4
                    color: AppThemes.scaffoldBackgroundColor
                }

                Row {
                    id: content
                    x: card.inset
                    y: card.inset
                    width: card.width - 2 * card.inset
                    readonly property real half: width / 2

                    Item {
                        width: content.half
                        height: Math.max(fields.implicitHeight, logo.height)
                        DLoginFields {
                            id: fields
                            objectName: "login"
                            anchors.verticalCenter: parent.verticalCenter
                            anchors.left: parent.left
                            width: parent.width
                            onForgotPasswordRequested: sheetLoader.active = true
                        }
                    }
                    Item {
                        width: content.half
                        height: Math.max(fields.implicitHeight, logo.height)
                        Image {
                            id: logo
                            objectName: "authLogo"
                            anchors.centerIn: parent
                            source: "qrc:/Lumora/assets/images/app_logo.png"
                            fillMode: Image.PreserveAspectFit
                            // Its natural size, scaled down when it does not fit.
                            readonly property real scaleDown: sourceSize.width > 0
                                ? Math.min(1, content.half / sourceSize.width) : 1
                            width: sourceSize.width * scaleDown
                            height: sourceSize.height * scaleDown
                        }
                    }
                }
            }

            ParallelAnimation {
                id: cardTransition
                NumberAnimation { target: card; property: "opacity"; from: 0; to: 1; duration: 550 }
                NumberAnimation { target: cardGrowth; property: "yScale"; from: 0; to: 1; duration: 550 }
            }
        }
    }

    // The recovery sheet, created each time the link is clicked.
    Loader {
        id: sheetLoader
        objectName: "recoverySheetLoader"
        anchors.fill: parent
        active: false
        sourceComponent: DForgotPasswordWidget {}
        Connections {
            target: sheetLoader.item
            function onClosed() { sheetLoader.active = false }
        }
    }
}

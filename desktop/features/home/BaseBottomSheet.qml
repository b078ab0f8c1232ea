// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl as Impl
import Lumora
import Lumora.Widgets as W

// A modal sheet over the current route, up to the window's full height:
// a transparent page in the language's direction with a white panel,
// as wide as the window, at its bottom. A click outside the panel closes
// the sheet; a click inside only takes the keyboard focus away. Children
// go into the panel; `closed` tells when the sheet has gone.
Popup {
    id: sheet
    default property alias panelData: panelColumn.data
    property real panelPadding: W.Units.w(18)
    // A white square with a cross above the panel, at the end side, that
    // closes the sheet.
    property bool closeButton: false

    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    dim: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    background: Item {}
    Overlay.modal: Rectangle { color: "#8A000000" }

    property real slide: 1
    enter: Transition { NumberAnimation { property: "slide"; from: 1; to: 0; duration: 250; easing.type: Easing.OutCubic } }
    exit: Transition { NumberAnimation { property: "slide"; from: 0; to: 1; duration: 200; easing.type: Easing.InCubic } }

    // Declared as content, not as contentItem: the ids inside stay usable.
    contentData: [
        Directionality {
            objectName: "sheetPage"
            anchors.fill: parent

            MouseArea {
                objectName: "sheetOutside"
                anchors.fill: parent
                onClicked: sheet.close()
            }

            Rectangle {
                id: closer
                objectName: "sheetCloseButton"
                visible: sheet.closeButton
                // In line with the panel's content, clear of the window's
                // edge and of the panel's rounded corner.
                anchors.right: parent.right
                anchors.rightMargin: sheet.panelPadding
                y: panel.y - height
                width: 52
                height: 52
                color: "#FFFFFFFF"
                border.width: closer.activeFocus ? 2 : 0
                border.color: AppThemes.secondary
                activeFocusOnTab: sheet.closeButton

                Accessible.role: Accessible.Button
                Accessible.name: Localization.locale, Localization.tr("close")
                Accessible.onPressAction: sheet.close()
                Keys.onReturnPressed: sheet.close()
                Keys.onEnterPressed: sheet.close()
                Keys.onSpacePressed: sheet.close()

                Impl.IconImage {
                    anchors.centerIn: parent
                    source: "qrc:/Lumora/assets/svgs/arrow_clear.svg"
                    width: 24
                    height: 24
                    sourceSize.width: 24
                    sourceSize.height: 24
                    color: AppThemes.primary
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: sheet.close()
                }
            }

            Rectangle {
                id: panel
                objectName: "sheetPanel"
                width: parent.width
                height: Math.min(panelColumn.implicitHeight + 2 * sheet.panelPadding,
                                 parent.height - (sheet.closeButton ? closer.height : 0))
                y: parent.height - height + sheet.slide * height
                color: "#FFFFFFFF"
                radius: 16
                Rectangle { // square lower corners
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: parent.radius
                    color: parent.color
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: panel.forceActiveFocus()
                }

                Flickable {
                    anchors.fill: parent
                    anchors.margins: sheet.panelPadding
                    contentWidth: width
                    contentHeight: panelColumn.implicitHeight
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    interactive: contentHeight > height
                    ScrollBar.vertical: ScrollBar {}

                    Column {
                        id: panelColumn
                        width: parent.width
                        spacing: W.Units.h(8)
                    }
                }
            }
        }
    ]
}

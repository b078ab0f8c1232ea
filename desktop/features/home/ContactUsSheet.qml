// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl as Impl
import Lumora
import Lumora.Widgets as W

// The contact sheet: rises from the bottom, as tall as its list needs; the
// support phone and e-mail are shown as text only.
Drawer {
    id: sheet
    objectName: "contactUsSheet"
    parent: Overlay.overlay
    edge: Qt.BottomEdge
    width: parent ? parent.width : 0
    height: Math.min(list.contentHeight, parent ? parent.height : list.contentHeight)
    modal: true
    dragMargin: 0
    padding: 0
    Overlay.modal: Rectangle { color: "#8A000000" }

    readonly property string phone: ShellActions.supportPhone()
    readonly property string email: ShellActions.supportEmail()

    background: Rectangle {
        color: "#FFFFFFFF"
        radius: 16
        Rectangle { // square off the lower corners
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    // Content, not contentItem: the ids inside stay usable.
    ListView {
        id: list
        anchors.fill: parent
        objectName: "contactList"
        // Popups sit outside the page tree: follow the language here.
        LayoutMirroring.enabled: Localization.rightToLeft
        LayoutMirroring.childrenInherit: true
        // Its own scroll position; the sheet is made anew on each opening.
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        model: ObjectModel {
            Item {
                width: list.width
                height: 28
                Rectangle {
                    anchors.centerIn: parent
                    width: 40
                    height: 4
                    radius: 2
                    color: "#FFCBD5E1"
                }
            }
            W.CustomTextWidget {
                width: list.width
                label: "تواصل معنا"
                textAlign: "center"
                fontSize: 6
                fontWeight: 700
                color: AppThemes.primary
            }
            Item { width: list.width; height: W.Units.h(6) }
            W.CustomTextWidget {
                width: list.width
                label: "نحن هنا لمساعدتك في أي وقت!"
                textAlign: "center"
                fontSize: 6
            }
            Item { width: list.width; height: W.Units.h(14) }
            Item {
                width: list.width
                height: contactCard.height
                Rectangle {
                    id: contactCard
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width - 2 * W.Units.w(18), W.Units.w(220))
                    height: rows.implicitHeight
                    radius: 12
                    color: "#FFFFFFFF"
                    border.width: 1
                    border.color: "#FFE1E1E1"
                    Column {
                        id: rows
                        width: parent.width
                        ContactRow {
                            objectName: "phoneRow"
                            width: rows.width
                            icon: "qrc:/Lumora/assets/svgs/icons/phone.svg"
                            title: "رقم الهاتف"
                            value: sheet.phone
                            valueIsLeftToRight: true
                        }
                        Rectangle {
                            width: rows.width
                            height: 1
                            color: "#FFE1E1E1"
                        }
                        ContactRow {
                            objectName: "emailRow"
                            width: rows.width
                            icon: "qrc:/Lumora/assets/svgs/icons/email.svg"
                            title: "البريد الإلكتروني للدعم"
                            value: sheet.email
                            valueIsLeftToRight: true
                        }
                    }
                }
            }
            Item { width: list.width; height: W.Units.h(18) }
            Item {
                width: list.width
                height: W.Units.h(48)
                W.CustomButton {
                    objectName: "contactClose"
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: AppThemes.primary
                    height: W.Units.h(48)
                    width: W.Units.w(180)
                    accessibleName: "إغلاق"
                    content: W.CustomTextWidget {
                        label: "إغلاق"
                        fontSize: 6
                        color: "#FFFFFFFF"
                    }
                    onPressed: sheet.close()
                }
            }
            Item { width: list.width; height: W.Units.h(24) }
        }
    }

    component ContactRow: Item {
        id: row
        property url icon
        property string title
        property string value
        property bool valueIsLeftToRight: false
        implicitHeight: Math.max(iconBox.height, texts.implicitHeight) + 24

        Impl.IconImage {
            id: iconBox
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            source: row.icon
            sourceSize.width: 24
            sourceSize.height: 24
            width: 24
            height: 24
            color: AppThemes.primary
        }
        Column {
            id: texts
            anchors.left: iconBox.right
            anchors.leftMargin: 16
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            W.CustomTextWidget {
                width: parent.width
                label: row.title
                fontSize: 6
                fontWeight: 600
            }
            W.CustomTextWidget {
                objectName: "contactValue"
                width: parent.width
                // A phone number or address reads left to right inside
                // Arabic text; it keeps the start alignment of its line.
                label: row.valueIsLeftToRight ? "\u2066" + row.value + "\u2069" : row.value
                fontSize: 6
            }
        }
    }
}

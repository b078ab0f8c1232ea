// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl as Impl
import Lumora
import Lumora.Widgets as W

// The shell's top bar: the two page items at the start edge, the account
// menu at the end edge.
Rectangle {
    id: bar
    objectName: "dNavbar"
    color: AppThemes.primary

    // Unbounded width, 70 height units.
    readonly property real preferredHeight: W.Units.h(70)
    implicitHeight: preferredHeight

    readonly property DNavController nav: Controllers.dNavController()
    // Read once, when the bar is built; the bar does not follow the user.
    readonly property string accountName: ShellActions.accountName()

    readonly property var items: [
        { icon: "qrc:/Lumora/assets/svgs/icons/home_outlined.svg", label: "home" },
        { icon: "qrc:/Lumora/assets/svgs/icons/bell_outlined.svg", label: "notifications" }
    ]

    Row {
        id: itemRow
        objectName: "navItems"
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: W.Units.w(8)

        Repeater {
            model: bar.items
            delegate: Item {
                id: navItem
                objectName: "navItem" + index
                required property var modelData
                required property int index
                readonly property bool selected: bar.nav.selectedIndex === index
                readonly property color tint: selected ? AppThemes.onSurface : "#FF9E9E9E"
                readonly property color borderTint: selected ? AppThemes.onSurface : "transparent"
                property color shownTint: tint
                property color shownBorder: borderTint
                Behavior on shownTint { ColorAnimation { duration: 300 } }
                Behavior on shownBorder { ColorAnimation { duration: 300 } }

                implicitWidth: itemContent.implicitWidth + 12
                implicitHeight: itemContent.implicitHeight + 10
                width: implicitWidth
                height: implicitHeight

                Accessible.role: Accessible.PageTab
                Accessible.name: Localization.locale, Localization.tr(modelData.label)
                Accessible.selectable: true
                Accessible.selected: navItem.selected
                Accessible.onPressAction: bar.nav.selectItem(index)
                activeFocusOnTab: true
                Keys.onReturnPressed: bar.nav.selectItem(index)
                Keys.onEnterPressed: bar.nav.selectItem(index)
                Keys.onSpacePressed: bar.nav.selectItem(index)

                Row {
                    id: itemContent
                    anchors.centerIn: parent
                    spacing: 6
                    Impl.IconImage {
                        anchors.verticalCenter: parent.verticalCenter
                        source: navItem.modelData.icon
                        sourceSize.width: W.Units.sp(8)
                        sourceSize.height: W.Units.sp(8)
                        width: W.Units.sp(8)
                        height: W.Units.sp(8)
                        color: navItem.shownTint
                    }
                    W.CustomTextWidget {
                        objectName: "navItemLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        label: navItem.modelData.label
                        style: "labelSmall"
                        color: navItem.shownTint
                    }
                }
                Rectangle {
                    objectName: "navItemBorder"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 2
                    color: navItem.shownBorder
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: bar.nav.selectItem(navItem.index)
                }
                FocusRing {
                    cornerRadius: 6
                    visible: navItem.activeFocus
                }
            }
        }
    }

    Item {
        id: accountButton
        objectName: "accountButton"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: accountFace.implicitWidth + 16
        implicitHeight: accountFace.implicitHeight + 12
        width: implicitWidth
        height: implicitHeight

        Accessible.role: Accessible.ButtonMenu
        Accessible.name: bar.accountName.length > 0 ? bar.accountName : Localization.tr("username")
        Accessible.onPressAction: accountMenu.open()
        activeFocusOnTab: true
        Keys.onReturnPressed: accountMenu.open()
        Keys.onEnterPressed: accountMenu.open()
        Keys.onSpacePressed: accountMenu.open()

        Rectangle {
            anchors.fill: parent
            radius: 8
            color: AppThemes.onSurface
            opacity: accountArea.containsMouse || accountMenu.visible ? 0.12 : 0
        }
        Row {
            id: accountFace
            anchors.centerIn: parent
            spacing: 6
            Impl.IconImage {
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/Lumora/assets/svgs/icons/account_circle.svg"
                sourceSize.width: W.Units.sp(8)
                sourceSize.height: W.Units.sp(8)
                width: W.Units.sp(8)
                height: W.Units.sp(8)
                color: AppThemes.onSurface
            }
            W.CustomTextWidget {
                objectName: "accountName"
                anchors.verticalCenter: parent.verticalCenter
                label: bar.accountName.length > 0 ? bar.accountName : "username"
                style: "labelSmall"
                color: AppThemes.onSurface
            }
        }
        MouseArea {
            id: accountArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: accountMenu.open()
        }
        FocusRing {
            cornerRadius: 8
            visible: accountButton.activeFocus
        }

        Menu {
            id: accountMenu
            objectName: "accountMenu"
            // Under the button, 18 height units lower, its end edges lined up.
            x: accountButton.LayoutMirroring.enabled ? 0 : accountButton.width - width
            y: accountButton.height + W.Units.h(18)
            padding: 0
            topPadding: 0
            bottomPadding: 0

            background: MenuPanel {}

            MenuItem {
                id: logoutEntry
                objectName: "logoutEntry"
                readonly property string value: "logout"
                height: 48
                padding: 0
                leftPadding: 16
                rightPadding: 16
                contentItem: Row {
                    spacing: W.Units.w(8)
                    // Popups sit outside the page tree: follow the language here.
                    LayoutMirroring.enabled: Localization.rightToLeft
                    LayoutMirroring.childrenInherit: true
                    Impl.IconImage {
                        anchors.verticalCenter: parent.verticalCenter
                        source: "qrc:/Lumora/assets/svgs/icons/logout.svg"
                        sourceSize.width: W.Units.sp(8)
                        sourceSize.height: W.Units.sp(8)
                        width: W.Units.sp(8)
                        height: W.Units.sp(8)
                        color: "#FFF44336"
                    }
                    W.CustomTextWidget {
                        anchors.verticalCenter: parent.verticalCenter
                        label: "logout"
                        style: "labelSmall"
                    }
                }
                background: Rectangle {
                    color: logoutEntry.highlighted ? "#FFF3F3F3" : "transparent"
                }
                Accessible.name: Localization.tr("logout")
                onTriggered: ShellActions.choose(value)
            }
        }
    }
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora

// The top bar of a screen: 56 high, transparent, flat.
//
// Title: `titleView` (any item) when given, else the text key `title`.
// Leading edge (40 width units): `leading` when given, else a round back
// button whose action is onBack, or, without an onBack handler, closing the
// current route. Trailing edge: `actions`. centerTitle unset: the
// platform's placement (centred on macOS, at the start elsewhere).
Item {
    id: root

    property string title
    property Item titleView: null
    property var centerTitle: undefined
    property Item leading: null
    property alias actions: actionsRow.children
    // The window's top view inset (none on the desktop).
    property real topInset: 0

    signal back()

    readonly property bool _centred: centerTitle === undefined || centerTitle === null
                                     ? Qt.platform.os === "osx" : !!centerTitle

    width: parent ? parent.width : implicitWidth
    implicitWidth: 400
    implicitHeight: 56 + topInset

    function goBack() {
        if (ControlSupport.hasHandler(root, "back"))
            root.back()
        else
            Navigator.back()
    }

    onTitleViewChanged: _place()
    onLeadingChanged: _place()
    Component.onCompleted: _place()
    function _place() {
        if (leading) {
            leading.parent = leadingArea
            leading.anchors.centerIn = leadingArea
        }
        if (titleView) {
            titleView.parent = titleArea
            titleView.anchors.verticalCenter = titleArea.verticalCenter
            if (_centred)
                titleView.anchors.horizontalCenter = titleArea.horizontalCenter
            else
                titleView.anchors.left = titleArea.left
        }
    }

    Item {
        id: bar
        anchors.fill: parent
        anchors.leftMargin: Units.w(10)
        anchors.rightMargin: Units.w(10)
        anchors.topMargin: 10 + root.topInset
        anchors.bottomMargin: 10

        Item {
            id: leadingArea
            objectName: "leadingArea"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: Units.w(40)

            CircleIconButton {
                id: backButton
                objectName: "backButton"
                anchors.centerIn: parent
                visible: root.leading === null
                icon: "qrc:/Lumora/assets/svgs/arrow_back.svg"
                mirrorIcon: true
                // 8 font units on a wide window, 25 otherwise.
                iconSize: Units.isTablet ? 8 : 25
                useSecondaryBorder: true
                iconColor: AppThemes.inverseSurface
                accessibleName: "back"
                onPressed: root.goBack()
            }
        }

        Row {
            id: actionsRow
            objectName: "actions"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
        }

        Item {
            id: titleArea
            objectName: "titleArea"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            // Centred over the whole bar, clear of both edges' controls.
            readonly property real edge: Math.max(leadingArea.width, actionsRow.width)
            anchors.left: root._centred ? undefined : leadingArea.right
            anchors.right: root._centred ? undefined : actionsRow.left
            anchors.horizontalCenter: root._centred ? parent.horizontalCenter : undefined
            width: root._centred ? Math.max(0, parent.width - 2 * edge) : undefined

            CustomTextWidget {
                id: titleText
                objectName: "titleText"
                visible: root.titleView === null
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.right: parent.right
                label: root.title
                style: "titleLarge"
                fontSize: Units.isTablet ? 6 : 16
                textAlign: root._centred ? "center" : "start"
            }
        }
    }
}

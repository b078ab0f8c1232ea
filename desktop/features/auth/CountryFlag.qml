// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora
import Lumora.Widgets as W

// The flag of a country at the end of a phone field: a small drawn flag
// (the emoji of the record is not drawn on every desktop), or the emoji
// text when we have no drawing; nothing for a country without a flag.
// The hand cursor; a click opens the country screen.
Item {
    id: root

    property var country
    signal clicked()

    readonly property string image: country ? country.flagImage : ""
    readonly property string emoji: country ? country.flag : ""

    implicitHeight: W.Units.sp(7)
    implicitWidth: image.length > 0 ? flag.width : emojiText.implicitWidth
    width: implicitWidth
    height: implicitHeight
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: country ? (Localization.rightToLeft ? country.arabicName : country.name) : ""
    Accessible.onPressAction: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onSpacePressed: root.clicked()

    Image {
        id: flag
        objectName: "flagImage"
        visible: root.image.length > 0
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height
        width: implicitHeight > 0 ? height * implicitWidth / implicitHeight : height * 1.5
        source: root.image
        sourceSize.height: height * 2
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
    Rectangle {
        visible: flag.visible
        anchors.fill: flag
        color: "transparent"
        border.width: 1
        border.color: "#1F000000"
    }
    W.CustomTextWidget {
        id: emojiText
        visible: root.image.length === 0
        anchors.verticalCenter: parent.verticalCenter
        label: root.emoji
        fontSize: 10
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -2
        color: "transparent"
        border.width: 2
        border.color: AppThemes.secondary
        visible: root.activeFocus
        radius: 2
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}

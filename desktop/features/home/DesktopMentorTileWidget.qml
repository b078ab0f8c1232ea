// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora
import Lumora.Widgets as W

// One instructor: avatar, name and, when there is one, two lines of the
// biography. A click runs `tapped`.
Item {
    id: tile
    objectName: "desktopMentorTileWidget"
    // { fullName, bio, avatar }, texts empty when absent.
    property var instructor
    property real imageSize: 48
    readonly property string fullName: instructor ? instructor.fullName : ""
    readonly property string bio: instructor ? instructor.bio : ""

    signal tapped()

    Accessible.role: Accessible.Button
    Accessible.name: fullName
    Accessible.onPressAction: tile.tapped()
    activeFocusOnTab: true
    Keys.onReturnPressed: tile.tapped()
    Keys.onEnterPressed: tile.tapped()
    Keys.onSpacePressed: tile.tapped()

    CardShadow {
        target: box
        radius: box.radius
        offsetY: 4
        blur: 12
        shadowColor: Qt.rgba(0, 0, 0, 0.06)
    }
    Rectangle {
        id: box
        anchors.fill: parent
        radius: 12
        color: "#FFFFFFFF"
        border.width: 1.5
        border.color: Qt.rgba(0.62, 0.62, 0.62, area.containsMouse ? 0.45 : 0.18)
        Behavior on border.color { ColorAnimation { duration: 180; easing.type: Easing.InOutQuad } }

        Column {
            anchors.centerIn: parent
            width: parent.width - 16
            spacing: 6

            W.CustomCachedImage {
                objectName: "mentorAvatar"
                anchors.horizontalCenter: parent.horizontalCenter
                width: tile.imageSize
                height: tile.imageSize
                url: tile.instructor ? tile.instructor.avatar : ""
                fit: Image.PreserveAspectCrop
            }
            W.CustomTextWidget {
                objectName: "mentorName"
                width: parent.width
                label: tile.fullName
                textAlign: "center"
                maxLines: 2
                fontSize: 4
                fontWeight: 700
                color: AppThemes.inverseSurface
            }
            Item {
                width: 1
                height: W.Units.h(8) - parent.spacing
                visible: tile.bio.length > 0
            }
            W.CustomTextWidget {
                objectName: "mentorBio"
                width: parent.width
                visible: tile.bio.length > 0
                label: tile.bio
                textAlign: "center"
                maxLines: 2
                fontSize: 4
                color: AppThemes.tertiaryContainer
            }
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: tile.tapped()
    }
    FocusRing {
        cornerRadius: 12
        visible: tile.activeFocus
    }
}

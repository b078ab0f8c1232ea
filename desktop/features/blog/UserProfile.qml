// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora
import Lumora.Widgets as W

// A writer (userProfile): round avatar, full name over the role.
Item {
    id: root
    // BlogViews::user
    property var user: ({})

    implicitHeight: Math.max(avatar.height, names.implicitHeight)

    W.CustomImage {
        id: avatar
        objectName: "profileAvatar"
        round: true
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: W.Units.r(40)
        height: width
        url: root.user.avatar || ""
    }
    Column {
        id: names
        anchors.left: avatar.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        BlogText {
            objectName: "profileName"
            width: parent.width
            label: root.user.fullName || ""
            pixelSize: 16
            fontWeight: 600
        }
        BlogText {
            objectName: "profileRole"
            width: parent.width
            label: root.user.roleName || ""
            pixelSize: 14
            color: BlogStyle.greyA5
        }
    }
}

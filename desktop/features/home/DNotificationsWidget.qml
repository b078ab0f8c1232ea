// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Lumora
import Lumora.Widgets as W

// Page 1 of the shell: the notifications, unread first, with their marks.
Item {
    id: page
    objectName: "dNotificationsWidget"
    readonly property DHomeController home: Controllers.dHomeController()

    W.LoadingAnimation {
        objectName: "notificationsLoading"
        anchors.centerIn: parent
        visible: page.home.notificationsLoading
    }

    ListView {
        id: list
        objectName: "notificationsList"
        anchors.fill: parent
        anchors.margins: W.Units.w(8)
        visible: !page.home.notificationsLoading
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: page.home.notifications
        // A thousand entries scroll through a few pooled ones.
        reuseItems: true
        ScrollBar.vertical: ScrollBar {}
        delegate: NotificationWidget {
            required notification
            width: ListView.view.width
        }
    }
}

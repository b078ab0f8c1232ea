// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora
import Lumora.Widgets as W

// One entry of the notifications page: the bell square with the unread dot,
// the title and the date. A click marks the notification read when it is
// not, and opens its details as they were when the entry was built.
Item {
    id: entry
    objectName: "notificationWidget"
    property var notification
    implicitHeight: card.height + 8

    Accessible.role: Accessible.Button
    Accessible.name: notification ? notification.title : ""
    Accessible.onPressAction: entry.clicked()
    activeFocusOnTab: true
    Keys.onReturnPressed: entry.clicked()
    Keys.onEnterPressed: entry.clicked()
    Keys.onSpacePressed: entry.clicked()

    // Opens the details sheet of a notification; returns the sheet, whose
    // `closed` tells when it has gone.
    function showDetailsSheet(notification) {
        return SheetLauncher.open(entry, Pages.NotificationDetails, { notification: notification })
    }

    function clicked() {
        const built = entry.notification
        ShellActions.markNotificationRead(built)
        entry.showDetailsSheet(built)
    }

    W.RoundedPanel {
        id: card
        width: parent.width
        height: row.height + 16
        radius: 8
        color: "#FFEEEEEE"

        Row {
            id: row
            x: 8
            y: 8
            width: parent.width - 16
            spacing: 12

            Rectangle {
                id: square
                width: 65
                height: 65
                radius: 6
                color: AppThemes.primary
                Image {
                    anchors.centerIn: parent
                    width: 23
                    height: 23 * 26 / 24
                    sourceSize.width: 46
                    sourceSize.height: 52
                    source: "qrc:/Lumora/assets/svgs/notification.svg"
                }
                Rectangle {
                    objectName: "unreadDot"
                    visible: entry.notification ? entry.notification.unread : false
                    width: 12
                    height: 12
                    radius: 6
                    color: "#FFFFFFFF"
                    y: 18
                    x: parent.width - 20 - width
                }
            }
            Column {
                width: row.width - square.width - row.spacing
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                W.CustomTextWidget {
                    objectName: "notificationTitle"
                    width: parent.width
                    label: entry.notification ? entry.notification.title : ""
                    fontSize: 8
                }
                W.CustomTextWidget {
                    objectName: "notificationDate"
                    width: parent.width
                    label: DateUtils.timeStampToDateHour((entry.notification ? entry.notification.createdAt : 0) * 1000)
                    fontSize: 6
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: entry.clicked()
        }
    }
    FocusRing {
        cornerRadius: 8
        visible: entry.activeFocus
    }
}

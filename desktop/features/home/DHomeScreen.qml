// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora
import Lumora.Widgets as W

// The signed-in window: the navigation bar on top and, below it, the page
// that DNavController's index names.
// No fill of its own: the window's background is the page colour (Main.qml).
Item {
    id: shell
    objectName: "dHomeScreen"

    property var routeArgument
    readonly property DNavController nav: Controllers.dNavController()

    DNavbar {
        id: navbar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: preferredHeight
        z: 1
    }

    // Offline: what the student sees was kept from earlier; says since when.
    // Takes its own room under the bar, so it hides nothing and blocks nothing.
    Rectangle {
        id: offlineMark
        objectName: "offlineMark"
        readonly property bool shown: ConnectionStatus.offline
        anchors.top: navbar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: shown ? offlineText.implicitHeight + 12 : 0
        visible: shown
        color: "#FFFFF4E0"

        // Spoken by the live region (below); an alert here would say it twice.
        Accessible.role: Accessible.StaticText
        Accessible.name: offlineText.text
        Accessible.ignored: !shown
        onShownChanged: if (shown) Announcer.say(offlineText.text)
        Component.onCompleted: if (shown) Announcer.say(offlineText.text)

        Image {
            id: offlineIcon
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            sourceSize.width: 16
            sourceSize.height: 16
            source: "qrc:/Lumora/assets/svgs/icons/cloud_off.svg"
            LayoutMirroring.enabled: Localization.rightToLeft
            Accessible.ignored: true
        }
        Text {
            id: offlineText
            objectName: "offlineText"
            anchors.left: offlineIcon.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: Localization.locale, ConnectionStatus.offlineText
                  + (ConnectionStatus.offline ? " · " + Localization.tr("offlineRetrying") : "")
            color: "#FF7A4B00"
            font.family: AppThemes.fontFamily
            font.pixelSize: 13
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            Accessible.ignored: true
        }
    }

    // The pages opened from here, compiled while the student looks at this
    // one: their first opening does not wait for it.
    PageWarmer {
        pages: [Pages.MyCourses, Pages.CourseVideos, Pages.Blog, Pages.BlogDetails]
    }

    Loader {
        id: body
        objectName: "shellBody"
        anchors.top: offlineMark.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        sourceComponent: {
            switch (shell.nav.page) {
            case DNavController.HomePage: return homePage
            case DNavController.NotificationsPage: return notificationsPage
            default: return textPage
            }
        }
    }

    Component {
        id: homePage
        HomeScreen {}
    }
    Component {
        id: notificationsPage
        DNotificationsWidget {}
    }
    Component {
        id: textPage
        Item {
            objectName: "shellTextPage"
            W.CustomTextWidget {
                objectName: "shellPageText"
                anchors.centerIn: parent
                label: Controllers.dNavController().pageText
            }
        }
    }
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora
import Lumora.Widgets as W

// The free courses of the catalogue, in the same grid as my courses; each
// card opens the course videos route with a purchase built from the course.
// No fill of its own: the window's background is the page colour (Main.qml).
Item {
    id: page
    objectName: "desktopFreeCoursesScreen"

    FreeCoursesPage {
        id: state
    }

    // Opening the page retries only when nothing is held yet.
    Component.onCompleted: state.open()

    W.CustomAppBar {
        id: appBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: "دورات مجانيه"
        centerTitle: true
    }

    W.LoadingAnimation {
        objectName: "freeCoursesLoading"
        anchors.centerIn: parent
        visible: state.loading
    }

    CourseCardGrid {
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        visible: !state.loading
        model: state.purchases
    }
}

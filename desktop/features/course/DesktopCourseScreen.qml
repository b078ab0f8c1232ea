// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora
import Lumora.Widgets as W

// My courses: the purchases of DHomeController as a grid of course cards.
// No fill of its own: the window's background is the page colour (Main.qml).
Item {
    id: page
    objectName: "desktopCourseScreen"

    readonly property DHomeController home: Controllers.dHomeController()

    // Opening the page loads only when nothing is held yet.
    Component.onCompleted: if (home.purchasedCourses.count === 0) home.fetchPurchasedCourses()

    W.CustomAppBar {
        id: appBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: "دوراتي"
        centerTitle: true
    }

    W.LoadingAnimation {
        objectName: "coursesLoading"
        anchors.centerIn: parent
        visible: page.home.coursesLoading
    }

    CourseCardGrid {
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        visible: !page.home.coursesLoading
        model: page.home.purchasedCourses
    }
}

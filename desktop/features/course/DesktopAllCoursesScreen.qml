// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora
import Lumora.Widgets as W

// The courses page: two entry cards, free courses at the start edge and
// my courses at the end edge.
Rectangle {
    id: page
    objectName: "desktopAllCoursesScreen"
    color: AppThemes.scaffoldBackgroundColor

    W.CustomAppBar {
        id: appBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: "الدورات"
        centerTitle: true
    }

    Item {
        id: area
        objectName: "coursesArea"
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: W.Units.h(48)
        anchors.bottomMargin: W.Units.h(48)
        anchors.leftMargin: W.Units.w(48)
        anchors.rightMargin: W.Units.w(48)

        readonly property real spacing: CourseGrid.catalogueCardSpacing(width)
        readonly property real cardWidth: Math.max(0, (width - spacing) / 2)
        // The rule's height, kept inside the card with room for the label.
        readonly property real imageHeight: Math.max(0, Math.min(W.Units.h(CourseGrid.catalogueImageHeight(width)),
                                                                 height - W.Units.sp(12) * 2 - 48))

        HoverableCourseCard {
            objectName: "freeCoursesCard"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: area.cardWidth
            image: "qrc:/Lumora/assets/images/free_courses.jpg"
            label: "الدورات المجانية"
            imageHeight: area.imageHeight
            onTapped: ShellActions.openFreeCourses()
        }
        HoverableCourseCard {
            objectName: "myCoursesCard"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: area.cardWidth
            image: "qrc:/Lumora/assets/images/my_courses.jpg"
            label: "دوراتي"
            imageHeight: area.imageHeight
            onTapped: ShellActions.openMyCourses()
        }
    }
}

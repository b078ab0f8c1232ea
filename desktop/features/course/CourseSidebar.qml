// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Lumora
import Lumora.Widgets as W

// The chapters of the course, each a card that folds its lessons, as one
// list of lines (headers and the lessons of unfolded chapters): only the
// lines on screen are built, however long the course.
Item {
    id: sidebar
    objectName: "courseSidebar"

    property DPurchasedCourseVideosController controller
    property DCourseVideosScreenState screen

    readonly property bool loading: controller ? controller.isLoading : false
    readonly property int chapterCount: controller ? controller.chapters.count : 0

    W.LoadingAnimation {
        objectName: "sidebarLoading"
        anchors.centerIn: parent
        visible: sidebar.loading
    }

    W.CustomTextWidget {
        objectName: "noContentText"
        anchors.centerIn: parent
        visible: !sidebar.loading && sidebar.chapterCount === 0
        label: "No content available"
        // Off the tree while chapters show in its place.
        Accessible.ignored: !visible
        fontSize: 5
        color: AppThemes.primary
    }

    // Tab goes through the lines in their order, past those not built.
    TabOrderedList {
        id: tabOrder
        anchors.fill: parent
        anchors.margins: W.Units.w(4)
        list: chapterList

        ListView {
            id: chapterList
            objectName: "chapterList"
            anchors.fill: parent
            visible: !sidebar.loading && sidebar.chapterCount > 0
            clip: true
            // Room for the cards' shadows.
            topMargin: 8
            bottomMargin: 8
            model: sidebar.controller ? sidebar.controller.outline : null
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            // Tab moves through the controls of the lines.
            keyNavigationEnabled: false
            delegate: OutlineLine {
                width: chapterList.width
                controller: sidebar.controller
                screen: sidebar.screen
                onTabbed: (origin, forward, row) => tabOrder.moveFocus(origin, row, forward)
            }
        }
    }
}

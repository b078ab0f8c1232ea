// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Lumora
import Lumora.Widgets as W

// The platform's instructors as a grid of tiles, in random order; a click
// opens the instructor's dialog.
Rectangle {
    id: page
    objectName: "desktopAllInstructorsScreen"
    color: AppThemes.scaffoldBackgroundColor

    readonly property HomeDataController controller: Controllers.homeDataController()

    // Blur sigma set by the instructor dialog while it opens, shows and
    // closes.
    property real backdropBlur: 0
    layer.enabled: backdropBlur > 0
    layer.effect: GaussianBlur {
        radius: 10
        samples: 21
        deviation: page.backdropBlur
    }

    W.CustomAppBar {
        id: appBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: "معلمونا"
        centerTitle: true
    }

    Item {
        id: body
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: W.Units.h(24)
        anchors.bottomMargin: W.Units.h(24)
        anchors.leftMargin: W.Units.w(32)
        anchors.rightMargin: W.Units.w(32)

        W.LoadingAnimation {
            objectName: "instructorsLoading"
            anchors.centerIn: parent
            color: AppThemes.primary
            visible: page.controller.fetchingInstructorsLoading
        }

        Item {
            anchors.fill: parent
            visible: !page.controller.fetchingInstructorsLoading

            Item {
                id: heading
                width: parent.width
                height: headingText.implicitHeight + W.Units.h(24)
                W.CustomTextWidget {
                    id: headingText
                    // 8 width units of room on the right-hand side.
                    x: 0
                    width: parent.width - W.Units.w(8)
                    label: "تعرف على معلمينا"
                    fontSize: 10
                    fontWeight: 700
                    color: AppThemes.primary
                }
            }

            GridView {
                id: grid
                objectName: "instructorsGrid"
                readonly property int columns: InstructorUtils.gridColumns(W.Units.windowWidth)
                readonly property real columnSpacing: W.Units.w(24)
                readonly property real rowSpacing: W.Units.h(24)
                readonly property real itemWidth: Math.max(1, cellWidth - columnSpacing)
                readonly property real itemHeight: itemWidth / 0.95

                anchors.top: heading.bottom
                anchors.bottom: parent.bottom
                // One column gap past the right edge; see CourseCardGrid.
                x: 0
                width: parent.width + columnSpacing
                // Whole pixels: a cell a hair too wide leaves the last column out.
                cellWidth: Math.max(1, Math.floor(width / columns))
                cellHeight: itemHeight + rowSpacing
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                // Every tile is built, seen or not, so all avatars start loading.
                cacheBuffer: 1000000000
                model: page.controller.instructors
                ScrollBar.vertical: ScrollBar {}

                delegate: Item {
                    id: cell
                    required property int index
                    required property var instructor
                    width: grid.itemWidth
                    height: grid.itemHeight
                    DesktopMentorTileWidget {
                        anchors.fill: parent
                        instructor: cell.instructor
                        imageSize: W.Units.w(20)
                        onTapped: InstructorUtils.showDesktopInstructorDialog(page, cell.instructor)
                    }
                }
            }
        }
    }
}

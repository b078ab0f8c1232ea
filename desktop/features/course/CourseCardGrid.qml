// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Lumora
import Lumora.Widgets as W

// The grid of course cards shared by my courses and the free courses: the
// column rule of CourseGrid, cells 1.4 wide for 1 high, 32 units apart,
// 48 width units at the sides and 36 height units above and below.
// `model` rows carry title, image, durationText and argument.
GridView {
    id: grid
    objectName: "courseGrid"

    readonly property int columns: CourseGrid.columns(count, W.Units.windowWidth)
    readonly property real columnSpacing: W.Units.w(32)
    readonly property real rowSpacing: W.Units.h(32)
    readonly property real sidePadding: W.Units.w(48)
    readonly property real itemWidth: Math.max(1, cellWidth - columnSpacing)
    readonly property real itemHeight: itemWidth / 1.4

    // The grid spans one column gap past the right padding: every cell
    // holds its card and the gap after it, in either direction.
    x: sidePadding
    width: parent ? parent.width - 2 * sidePadding + columnSpacing : 0
    clip: true
    topMargin: W.Units.h(36)
    bottomMargin: Math.max(0, W.Units.h(36) - rowSpacing)
    // Whole pixels: a cell a hair too wide leaves the last column out.
    cellWidth: Math.max(1, Math.floor(width / columns))
    cellHeight: itemHeight + rowSpacing
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    // Cards leaving the view are pooled and given the next course.
    reuseItems: true

    delegate: Item {
        id: cell
        required property int index
        required property string title
        required property string image
        required property string durationText
        required property var argument
        width: grid.itemWidth
        height: grid.itemHeight

        // The white cell is the page's own white: a fill here would be
        // drawn under the whole card on every frame.
        Item {
            objectName: "courseCell"
            anchors.fill: parent

            DPurchasedCourseWidget {
                anchors.fill: parent
                title: cell.title
                image: cell.image
                durationText: cell.durationText
                argument: cell.argument
            }
        }
    }
}

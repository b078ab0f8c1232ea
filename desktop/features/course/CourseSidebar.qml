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

    // Tab from `origin` on the line at `row`: within the line the focus chain
    // decides; past its end the next (or previous) line is scrolled into
    // view, built if it was not, and its first (or last) control focused.
    function moveFocus(origin: Item, row: int, forward: bool) {
        const reason = forward ? Qt.TabFocusReason : Qt.BacktabFocusReason
        const here = chapterList.itemAtIndex(row)
        const next = origin.nextItemInFocusChain(forward)
        if (here && next && sidebar.holds(here, next)) {
            next.forceActiveFocus(reason)
            return
        }
        const target = row + (forward ? 1 : -1)
        if (target >= 0 && target < chapterList.count) {
            chapterList.positionViewAtIndex(target, ListView.Contain)
            const there = chapterList.itemAtIndex(target)
            let pick = there ? there.nextItemInFocusChain(true) : null
            if (pick && sidebar.holds(there, pick)) {
                for (let after = pick.nextItemInFocusChain(true); !forward && after && after !== pick
                         && sidebar.holds(there, after); after = after.nextItemInFocusChain(true))
                    pick = after
                pick.forceActiveFocus(reason)
                return
            }
        }
        // Before the first line or past the last: out of the list.
        if (next)
            next.forceActiveFocus(reason)
    }
    function holds(ancestor: Item, item: Item): bool {
        for (let at = item; at; at = at.parent)
            if (at === ancestor)
                return true
        return false
    }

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

    ListView {
        id: chapterList
        objectName: "chapterList"
        anchors.fill: parent
        anchors.margins: W.Units.w(4)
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
            onTabbed: (origin, forward, row) => sidebar.moveFocus(origin, row, forward)
        }
    }
}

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
    // decides; past its end the next (or previous) line takes it.
    function moveFocus(origin: Item, row: int, forward: bool) {
        const here = chapterList.itemAtIndex(row)
        const next = origin.nextItemInFocusChain(forward)
        if (here && next && sidebar.holds(here, next))
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        else if (!sidebar.enterLine(row + (forward ? 1 : -1), forward))
            sidebar.leave(forward)
    }
    // Focuses the first control of the line at `row` (its last going back),
    // scrolled into view and built if it was not. False when there is no
    // such line.
    function enterLine(row: int, forward: bool): bool {
        if (row < 0 || row >= chapterList.count)
            return false
        chapterList.positionViewAtIndex(row, ListView.Contain)
        const there = chapterList.itemAtIndex(row)
        let pick = there ? there.nextItemInFocusChain(true) : null
        if (!pick || !sidebar.holds(there, pick))
            return false
        for (let after = pick.nextItemInFocusChain(true); !forward && after && after !== pick
                 && sidebar.holds(there, after); after = after.nextItemInFocusChain(true))
            pick = after
        pick.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        return true
    }
    // Out of the list, to what comes after it (or before it).
    function leave(forward: bool) {
        const next = (forward ? endGuard : startGuard).nextItemInFocusChain(forward)
        if (next)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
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

    // The list builds its lines in no fixed order, and the window's focus
    // chain follows the order they were built in: Tab from before the list
    // enters it here, at the first line.
    Item {
        id: startGuard
        activeFocusOnTab: chapterList.visible && chapterList.count > 0
        onActiveFocusChanged: if (activeFocus && !sidebar.enterLine(0, true)) sidebar.leave(true)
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

    // Shift+Tab from after the list enters it here, at the last line.
    Item {
        id: endGuard
        activeFocusOnTab: startGuard.activeFocusOnTab
        onActiveFocusChanged: if (activeFocus && !sidebar.enterLine(chapterList.count - 1, false)) sidebar.leave(false)
    }
}

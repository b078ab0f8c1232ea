// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick

// Around a list whose lines hold Tab stops: Tab goes through the lines in
// the model's order. The window's focus chain follows the order the list
// built its lines in, or reused them in, which scrolling scrambles; and
// the lines off screen are not built at all. The lines hand their Tab keys
// (ControlSupport.tabStep) to moveFocus(). Tab from before the list enters
// it at its first line, Shift+Tab from after it at its last.
Item {
    id: root

    // The list, declared as this item's child.
    property ListView list
    default property alias content: holder.data

    // Tab from `origin` on the line at `row`: within the line the focus chain
    // decides; past its end the next (or previous) line takes it.
    function moveFocus(origin: Item, row: int, forward: bool) {
        const here = root.list.itemAtIndex(row)
        const next = origin.nextItemInFocusChain(forward)
        if (here && next && next !== here && root.holds(here, next))
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        else if (!root.enterLine(row + (forward ? 1 : -1), forward))
            root.leave(forward)
    }
    // Focuses the first stop of the line at `row` (its last going back),
    // scrolled into view and built if it was not. False when there is no
    // such line.
    function enterLine(row: int, forward: bool): bool {
        if (row < 0 || row >= root.list.count)
            return false
        root.list.positionViewAtIndex(row, ListView.Contain)
        const there = root.list.itemAtIndex(row)
        if (!there)
            return false
        // The line itself is its first stop when it is one.
        const first = there.activeFocusOnTab ? there : there.nextItemInFocusChain(true)
        if (!first || !root.holds(there, first))
            return false
        let pick = first
        for (let after = pick.nextItemInFocusChain(true); !forward && after && after !== first
                 && root.holds(there, after); after = after.nextItemInFocusChain(true))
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

    // Tab from before the list enters it here, at the first line.
    Item {
        id: startGuard
        activeFocusOnTab: root.list !== null && root.list.visible && root.list.count > 0
        onActiveFocusChanged: if (activeFocus && !root.enterLine(0, true)) root.leave(true)
    }
    Item {
        id: holder
        anchors.fill: parent
    }
    // Shift+Tab from after the list enters it here, at the last line.
    Item {
        id: endGuard
        activeFocusOnTab: startGuard.activeFocusOnTab
        onActiveFocusChanged: if (activeFocus && !root.enterLine(root.list.count - 1, false)) root.leave(false)
    }
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora

// One line of the course sidebar's list: a chapter's header or one of its
// lesson lines. Only the line's own kind is built, not both with one hidden:
// half the items for every line the list makes.
Item {
    id: entry
    objectName: "outlineLine"

    required property int index
    required property bool isChapter
    required property int chapter
    required property int lessonRow
    required property string title
    required property bool isExpanded
    required property bool isLastOfChapter
    required property bool isGroup
    required property int leftInset
    required property bool isOpen
    required property bool isSelected
    required property bool hasReadMark
    required property bool isRead
    required property bool isDocument
    required property real watchedFraction

    property DPurchasedCourseVideosController controller
    property DCourseVideosScreenState screen

    // Tab or Backtab past the end of the line's controls, from `origin`.
    signal tabbed(Item origin, bool forward, int row)

    height: kind.implicitHeight

    Loader {
        id: kind
        width: parent.width
        sourceComponent: entry.isChapter ? headerLine : lessonLine
    }
    // The two kinds use this file's ids. qmllint 6.4 counts that as
    // unqualified; the pragma that tells it otherwise (ComponentBehavior:
    // Bound) stops a 6.4 Loader from making the component.
    // qmllint disable unqualified
    Component {
        id: headerLine
        ChapterTile {
            chapter: entry.chapter
            title: entry.title
            isExpanded: entry.isExpanded
            closesCard: entry.isLastOfChapter
            controller: entry.controller
            onTabbed: (origin, forward) => entry.tabbed(origin, forward, entry.index)
        }
    }
    Component {
        id: lessonLine
        LessonLine {
            chapter: entry.chapter
            lessonRow: entry.lessonRow
            outlineRow: entry.index
            isGroup: entry.isGroup
            title: entry.title
            leftInset: entry.leftInset
            isOpen: entry.isOpen
            isSelected: entry.isSelected
            hasReadMark: entry.hasReadMark
            isRead: entry.isRead
            isDocument: entry.isDocument
            watched: entry.watchedFraction
            closesCard: entry.isLastOfChapter
            outline: entry.controller ? entry.controller.outline : null
            screen: entry.screen
            onTabbed: (origin, forward) => entry.tabbed(origin, forward, entry.index)
        }
    }
}

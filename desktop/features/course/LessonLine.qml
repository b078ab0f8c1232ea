// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl as Impl
import Lumora
import Lumora.Widgets as W

// One line of a chapter's lessons: a text lesson that folds its sub-items,
// or a lesson tile (selected border, read mark, document or play icon), on
// its band of the chapter's card. Each level keeps an empty margin on the
// left, in both reading directions.
Item {
    id: line

    property int chapter
    property int lessonRow
    property int outlineRow
    property bool isGroup
    property string title
    property int leftInset
    property bool isOpen
    property bool isSelected
    property bool hasReadMark
    property bool isRead
    property bool isDocument
    // How much of the lesson was watched (0-1), from its kept position.
    property real watched
    // The chapter's last line: the card ends beneath it.
    property bool closesCard
    property CourseOutlineModel outline
    property DCourseVideosScreenState screen

    // Tab or Backtab on a control of the line: the list moves the focus,
    // past the lines it has not built.
    signal tabbed(Item origin, bool forward)
    function takeTab(origin: Item, event: KeyEvent) {
        const step = ControlSupport.tabStep(event.key, event.modifiers)
        if (step !== 0) {
            line.tabbed(origin, step > 0)
            event.accepted = true
        }
    }

    // The card's padding and the space between lines.
    readonly property real padding: 12
    // Deep levels stop moving right once half the line is margin: a tile
    // keeps room for its title however deep the course nests.
    readonly property real inset: Math.min(line.leftInset, Math.max(0, line.width / 2 - line.padding))
    readonly property real above: line.lessonRow > 0 ? 8 : 0
    readonly property real below: line.closesCard ? line.padding : 0
    implicitHeight: line.above + (line.isGroup ? group.height : lessonTile.height) + line.below

    function activate() {
        if (line.screen)
            line.screen.activate(line.chapter, line.lessonRow)
    }
    function fold() {
        if (line.outline)
            line.outline.setOpen(line.outlineRow, !line.isOpen)
    }
    function toggleRead() {
        if (line.screen)
            line.screen.toggleRead(line.chapter, line.lessonRow)
    }

    CardSlice {
        width: parent.width
        height: parent.height
        roundBottom: line.closesCard
    }

    // x is not mirrored: the margin stays on the left.
    T.AbstractButton {
        id: group
        objectName: "lessonGroup"
        visible: line.isGroup
        x: line.padding + line.inset
        y: line.above
        width: line.width - 2 * line.padding - line.inset
        height: Math.max(40, groupTitle.implicitHeight + 16)
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true

        Accessible.role: Accessible.Button
        Accessible.name: DisplayText.title(line.title)
        Accessible.description: line.title.length > DisplayText.titleLimit ? DisplayText.description(line.title) : ""
        Accessible.onPressAction: line.fold()
        Keys.onReturnPressed: line.fold()
        Keys.onEnterPressed: line.fold()
        Keys.onPressed: event => line.takeTab(group, event)
        onClicked: line.fold()

        HoverHandler { cursorShape: Qt.PointingHandCursor }

        background: Rectangle {
            radius: 10
            color: AppThemes.primary
            opacity: group.pressed ? 0.08 : group.hovered ? 0.04 : 0
        }
        Item {
            anchors.fill: parent
            Impl.IconImage {
                id: bookIcon
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/Lumora/assets/svgs/icons/book.svg"
                sourceSize.width: 22
                sourceSize.height: 22
                width: 22
                height: 22
                color: AppThemes.primary
            }
            W.CustomTextWidget {
                id: groupTitle
                anchors.left: bookIcon.right
                anchors.right: parent.right
                anchors.leftMargin: 10
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                label: line.title
                maxLines: 2
                fontSize: 4
                fontWeight: 500
            }
        }
        FocusRing { visible: group.visualFocus }
    }

    T.AbstractButton {
        id: lessonTile
        objectName: "lessonTile"
        visible: !line.isGroup
        x: line.padding + line.inset
        y: line.above
        width: line.width - 2 * line.padding - line.inset
        height: (stacked ? lessonTitle.implicitHeight + readMark.height + 26
                         : Math.max(48, lessonTitle.implicitHeight + 20)) + barRoom
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true

        readonly property bool selected: line.isSelected
        // The watched bar takes a band of its own under the title.
        readonly property real barRoom: watchedBar.visible ? 6 : 0
        // Deep in a narrow sidebar the read mark would leave the title a
        // letter or two: it goes beneath the title instead.
        readonly property real besideRoom: width - 12 - (readMark.visible ? readMark.width + 8 : 0) - kindIcon.width - 20
        readonly property bool stacked: readMark.visible && besideRoom < Math.min(titleMetrics.advanceWidth, 96)

        Accessible.role: Accessible.Button
        Accessible.name: DisplayText.title(line.title)
        // The lesson on the player is the selected one, as the border shows.
        Accessible.selectable: true
        Accessible.selected: line.isSelected
        Accessible.description: Localization.locale, Localization.tr(line.isDocument ? "downloadDocument" : "playLesson")
                                + (watchedBar.visible ? "، " + Localization.tr("watchedPercent").arg(Math.round(line.watched * 100)) : "")
        Accessible.onPressAction: line.activate()
        Keys.onReturnPressed: line.activate()
        Keys.onEnterPressed: line.activate()
        Keys.onPressed: event => line.takeTab(lessonTile, event)
        onClicked: line.activate()

        HoverHandler { cursorShape: Qt.PointingHandCursor }

        background: Rectangle {
            objectName: "lessonBorder"
            radius: 10
            color: "#FFFFFFFF"
            border.width: line.isSelected ? 3 : 1.5
            border.color: line.isSelected ? AppThemes.primary
                                          : Qt.rgba(AppThemes.primary.r, AppThemes.primary.g, AppThemes.primary.b, 0.08)
            Rectangle {
                anchors.fill: parent
                radius: 10
                color: AppThemes.primary
                opacity: lessonTile.pressed ? 0.08 : lessonTile.hovered ? 0.04 : 0
            }
        }
        Item {
            anchors.fill: parent
            W.CustomTextWidget {
                id: lessonTitle
                objectName: "lessonTitle"
                anchors.left: parent.left
                anchors.leftMargin: 12
                // One anchor in both layouts: swapping a centre anchor for a top
                // one would set both for a moment, which fixes the height.
                anchors.top: parent.top
                anchors.topMargin: lessonTile.stacked ? 10 : (parent.height - lessonTile.barRoom - height) / 2
                // Beside the title the read mark; the icon keeps the end. The
                // title's own width is measured apart: a wrapping text's
                // implicit width follows the width it is given.
                width: Math.min(Math.ceil(titleMetrics.advanceWidth) + 1,
                                lessonTile.stacked ? parent.width - 12 - kindIcon.width - 20 : lessonTile.besideRoom)
                label: line.title
                maxLines: 2
                fontSize: 4
                fontWeight: 600
                color: AppThemes.primary
            }
            TextMetrics {
                id: titleMetrics
                font: lessonTitle.font
                text: lessonTitle.text
            }
            ReadMarkChip {
                id: readMark
                objectName: "readMark"
                visible: line.hasReadMark
                anchors.left: lessonTile.stacked ? parent.left : lessonTitle.right
                anchors.leftMargin: lessonTile.stacked ? 12 : 8
                anchors.top: lessonTile.stacked ? lessonTitle.bottom : parent.top
                anchors.topMargin: lessonTile.stacked ? 6 : (parent.height - lessonTile.barRoom - height) / 2
                isRead: line.isRead
                onToggleRequested: line.toggleRead()
                Keys.onPressed: event => line.takeTab(readMark, event)
            }
            // A thin bar under the title: how far the lesson was watched.
            Rectangle {
                id: watchedBar
                objectName: "watchedBar"
                visible: !line.isDocument && line.watched > 0
                anchors.left: parent.left
                anchors.right: kindIcon.left
                anchors.bottom: parent.bottom
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                anchors.bottomMargin: 4
                height: 3
                radius: 1.5
                color: Qt.rgba(AppThemes.primary.r, AppThemes.primary.g, AppThemes.primary.b, 0.12)
                Rectangle {
                    objectName: "watchedFill"
                    anchors.left: parent.left
                    width: parent.width * Math.min(1, line.watched)
                    height: parent.height
                    radius: parent.radius
                    color: AppThemes.primary
                }
            }
            Impl.IconImage {
                id: kindIcon
                objectName: line.isDocument ? "documentIcon" : "playIcon"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: -lessonTile.barRoom / 2
                source: line.isDocument ? "qrc:/Lumora/assets/svgs/icons/document.svg"
                                        : "qrc:/Lumora/assets/svgs/icons/play_circle.svg"
                sourceSize.width: 24
                sourceSize.height: 24
                width: 24
                height: 24
                color: AppThemes.primary
            }
        }
        FocusRing { visible: lessonTile.visualFocus }
    }
}

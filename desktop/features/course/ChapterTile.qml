// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl as Impl
import Lumora
import Lumora.Widgets as W

// A chapter's header: the top of a white card whose lesson lines follow in
// the sidebar's list while it is unfolded. The folded state lives in the
// chapter's record, so it survives rebuilds.
Item {
    id: tile
    objectName: "chapterTile"

    property int chapter
    property string title
    property bool isExpanded
    // No lesson line follows: the card ends here.
    property bool closesCard: true
    property DPurchasedCourseVideosController controller

    // Tab or Backtab on the header: the list moves the focus, past the
    // lines it has not built.
    signal tabbed(Item origin, bool forward)

    // The space between two cards.
    readonly property real gap: tile.chapter > 0 ? 16 : 0
    implicitHeight: tile.gap + header.height

    function toggle() {
        if (tile.controller)
            tile.controller.setChapterExpanded(tile.chapter, !tile.isExpanded)
    }

    CardSlice {
        y: tile.gap
        width: parent.width
        height: header.height
        roundTop: true
        roundBottom: tile.closesCard
    }

    T.AbstractButton {
        id: header
        objectName: "chapterHeader"
        y: tile.gap
        width: parent.width
        height: Math.max(48, titleText.implicitHeight + 24)
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true

        Accessible.role: Accessible.Button
        Accessible.name: DisplayText.title(tile.title)
        Accessible.description: tile.title.length > DisplayText.titleLimit ? DisplayText.description(tile.title) : ""
        Accessible.onPressAction: tile.toggle()
        Keys.onReturnPressed: tile.toggle()
        Keys.onEnterPressed: tile.toggle()
        Keys.onPressed: event => {
            const step = ControlSupport.tabStep(event.key, event.modifiers)
            if (step !== 0) {
                tile.tabbed(header, step > 0)
                event.accepted = true
            }
        }
        onClicked: tile.toggle()

        HoverHandler { cursorShape: Qt.PointingHandCursor }

        background: Rectangle {
            radius: 10
            color: AppThemes.primary
            opacity: header.pressed ? 0.08 : header.hovered ? 0.04 : 0
        }
        // The content as a plain child: the header has no padding.
        Item {
            anchors.fill: parent
            W.CustomTextWidget {
                id: titleText
                objectName: "chapterTitle"
                anchors.left: parent.left
                anchors.right: chevron.left
                anchors.leftMargin: 16
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                label: tile.title
                maxLines: 2
                fontSize: 8
                fontWeight: 500
                color: AppThemes.primary
            }
            Impl.IconImage {
                id: chevron
                objectName: tile.isExpanded ? "chevronUp" : "chevronDown"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                source: tile.isExpanded ? "qrc:/Lumora/assets/svgs/icons/chevron_up.svg"
                                        : "qrc:/Lumora/assets/svgs/icons/chevron_down.svg"
                sourceSize.width: 24
                sourceSize.height: 24
                width: 24
                height: 24
                color: AppThemes.primary
            }
        }
        FocusRing { visible: header.visualFocus }
    }
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Lumora
import Lumora.Widgets as W

// The blog: the articles ten at a time, the next ten when the list is
// scrolled near its end; a click opens the article.
// No fill of its own: the window's background is the page colour (Main.qml).
Item {
    id: page
    objectName: "blogScreen"

    readonly property BlogsController controller: Controllers.blogsController()
    // The controller goes with the shell's route (sign-out) while this page
    // may still be on its way out.
    readonly property bool loading: page.controller ? page.controller.isLoading : false
    readonly property bool empty: page.controller ? page.controller.blogs.count === 0 : true
    readonly property real sidePadding: UIConstants.horizontalPaddingValue

    W.CustomAppBar {
        id: appBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: "blog"
        centerTitle: true
    }

    EmptyState {
        objectName: "blogEmptyState"
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        visible: !page.loading && page.empty
        image: "qrc:/Lumora/assets/svgs/blog_empty_state.svg"
        title: "لا توجد مقالات"
        subtitle: ""
    }

    // Tab goes through the cards in the articles' order, however the list
    // reuses them.
    TabOrderedList {
        id: tabOrder
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: page.sidePadding
        anchors.rightMargin: page.sidePadding
        list: list

        ListView {
            id: list
            objectName: "blogList"
            anchors.fill: parent
            visible: page.loading || !page.empty
            clip: true
            boundsBehavior: Flickable.DragAndOvershootBounds
            reuseItems: true
            cacheBuffer: 200
            // The cards are the Tab stops, not the list: a list is a focus
            // scope, and Tab into it would go back to the card focused in it
            // last. Up and Down from a card reach the list all the same.
            keyNavigationEnabled: true
            model: page.controller ? page.controller.blogs : null
            ScrollBar.vertical: ScrollBar {}

            // What is left to scroll, for paging. Only a list that shows articles
            // pages: the placeholders going away must not ask again.
            onContentYChanged: {
                if (list.visible && list.count > 0 && page.controller)
                    page.controller.onScrolled(list.contentHeight + list.originY - list.contentY - list.height)
            }

            // Header, footer and delegates use this file's ids. qmllint 6.4
            // counts that as unqualified; the pragma that tells it otherwise
            // (ComponentBehavior: Bound) stops a 6.4 ListView from making its
            // header and footer.
            // qmllint disable unqualified
            header: Column {
                width: list.width
                visible: page.loading && page.empty
                height: visible ? implicitHeight : 0
                // The placeholders stand for the loading indicator: say so.
                onVisibleChanged: if (visible) Announcer.say(Localization.tr("loading"))
                Component.onCompleted: if (visible) Announcer.say(Localization.tr("loading"))
                Repeater {
                    model: 3
                    BlogItemShimmer { width: list.width }
                }
            }

            // The whole article is decoded only when it is opened.
            delegate: BlogItem {
                id: card
                required property int index
                width: list.width
                onTabbed: forward => tabOrder.moveFocus(card, card.index, forward)
                onTapped: {
                    if (page.controller)
                        ShellActions.openBlogArticle(page.controller.blogs.argument(index))
                }
            }

            footer: Item {
                width: list.width
                height: 100
            }
            // qmllint enable unqualified
        }
    }
}

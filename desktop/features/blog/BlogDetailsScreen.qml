// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Lumora
import Lumora.Widgets as W

// One article with its comments and their replies; a signed-in student
// can comment, reply and report. The article is the route's argument.
Rectangle {
    id: page
    objectName: "blogDetailsScreen"
    color: AppThemes.scaffoldBackgroundColor

    property var routeArgument
    readonly property real sidePadding: UIConstants.horizontalPaddingValue

    BlogDetailsState { id: details }
    Component.onCompleted: details.openAfterFirstFrame(page, page.routeArgument)

    function showOptions(target: commentTarget) {
        SheetLauncher.open(page, Pages.BlogCommentOptions, { target: target, isLogin: details.isLogin })
    }

    W.CustomAppBar {
        id: appBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: "blogPost"
        centerTitle: true
    }

    Item {
        id: body
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        visible: details.hasBlog
        clip: true

        // A Tab stop before the comments' controls, to scroll by keys: the
        // keys go on to the list. Not the list itself: a list is a focus
        // scope, so Tab into it returns to the control focused in it last,
        // and Shift+Tab from inside it passes it by.
        Item {
            id: listKeys
            objectName: "commentListKeys"
            anchors.fill: list
            activeFocusOnTab: true
            Keys.forwardTo: [list]
            // Above the list (it draws nothing and takes no clicks), so that
            // it is not hidden under the cards; first in the Tab order.
            z: 1
            // What a reader says when the focus lands here.
            Accessible.role: Accessible.List
            Accessible.name: Localization.locale, Localization.tr("comments")
        }
        ListView {
            id: list
            objectName: "commentList"
            anchors.fill: parent
            anchors.leftMargin: page.sidePadding
            anchors.rightMargin: page.sidePadding
            boundsBehavior: Flickable.DragAndOvershootBounds
            model: details.comments
            ScrollBar.vertical: ScrollBar {}

            // The header grows upwards when its texts arrive after it was
            // laid out (a ListView keeps its first row in place): until the
            // reader scrolls, the article stays open at its title.
            property bool showsTop: true
            onContentYChanged: showsTop = contentY <= originY + 1
            onOriginYChanged: if (showsTop) positionViewAtBeginning()

            // Header, footer and delegates use this file's ids. qmllint 6.4
            // counts that as unqualified; the pragma that tells it otherwise
            // (ComponentBehavior: Bound) stops a 6.4 ListView from making
            // its header and footer.
            // qmllint disable unqualified
            header: Column {
                id: header
                width: list.width
                spacing: 12
                readonly property var article: details.article
                readonly property real coverHeight: W.Units.w(210)

                BlogText {
                    objectName: "articleTitle"
                    width: parent.width
                    label: header.article.title || ""
                    pixelSize: 22
                    fontWeight: 700
                }
                Row {
                    width: parent.width
                    spacing: 6
                    Image {
                        id: calendar
                        anchors.verticalCenter: parent.verticalCenter
                        source: "qrc:/Lumora/assets/svgs/calendar.svg"
                        width: 16
                        height: 16
                        sourceSize.width: 16
                        sourceSize.height: 16
                    }
                    BlogText {
                        id: date
                        objectName: "articleDate"
                        anchors.verticalCenter: parent.verticalCenter
                        label: Localization.locale, DateUtils.timeStampToDate((header.article.createdAt || 0) * 1000)
                        pixelSize: 14
                        color: BlogStyle.greyA5
                    }
                    BlogText {
                        id: inWord
                        anchors.verticalCenter: parent.verticalCenter
                        label: "in_"
                        pixelSize: 14
                        color: BlogStyle.greyA5
                    }
                    BlogText {
                        objectName: "articleCategory"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(0, parent.width - calendar.width - date.width - inWord.width - 3 * parent.spacing)
                        label: header.article.category || ""
                        pixelSize: 14
                        color: AppThemes.primary
                    }
                }
                // No cover, no band: the writer follows the date.
                W.CustomImage {
                    objectName: "articleCover"
                    width: parent.width
                    height: header.coverHeight
                    visible: url.length > 0
                    url: header.article.image || ""
                }
                UserProfile {
                    objectName: "articleAuthor"
                    width: parent.width
                    visible: header.article.hasAuthor === true
                    user: header.article.author || ({})
                }
                ServerHtml {
                    objectName: "articleContent"
                    width: parent.width
                    html: header.article.content || ""
                    pixelSize: 14
                    lineHeightFactor: 1.6
                }
                BlogText {
                    objectName: "commentsHeading"
                    width: parent.width
                    label: "comments"
                    pixelSize: 18
                    fontWeight: 700
                }
                Item { width: 1; height: 1 }
            }

            delegate: CommentCard {
                required property int index
                width: list.width
                onOptions: page.showOptions(details.commentAt(index))
            }

            footer: Column {
                width: list.width
                EmptyState {
                    objectName: "commentsEmptyState"
                    width: parent.width
                    visible: details.comments.count === 0
                    height: visible ? implicitHeight : 0
                    image: "qrc:/Lumora/assets/svgs/comments_empty_state.svg"
                    title: "noComments"
                    subtitle: "noCommentsDesc"
                }
                // Room to scroll the last card above the comment panel.
                Item { width: 1; height: commentPanel.height + 24 }
            }
            // qmllint enable unqualified
        }
        // Round the list, inside the clip, while its key stop has the focus.
        FocusRing {
            anchors.fill: list
            anchors.margins: 2
            cornerRadius: 8
            visible: listKeys.activeFocus
        }

        Rectangle {
            id: commentPanel
            objectName: "commentPanel"
            width: parent.width
            height: 52 + 24
            color: "#FFFFFFFF"
            // Out of sight, 150 below the edge, unless a student is signed in.
            y: parent.height - height + (details.isLogin ? 0 : 150)
            visible: y < parent.height
            Behavior on y { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }

            Rectangle { // the shadow above it
                anchors.bottom: parent.top
                width: parent.width
                height: 10
                gradient: Gradient {
                    GradientStop { position: 0; color: "#00000000" }
                    GradientStop { position: 1; color: "#14000000" }
                }
            }

            W.CustomButton {
                objectName: "leaveACommentButton"
                anchors.fill: parent
                anchors.margins: 12
                anchors.leftMargin: page.sidePadding
                anchors.rightMargin: page.sidePadding
                height: 52
                radius: 10
                accessibleName: "leaveAComment"
                content: W.CustomTextWidget {
                    label: "leaveAComment"
                    fontSize: 16 / W.Units.ff
                    fontWeight: 600
                    color: "#FFFFFFFF"
                }
                onPressed: SheetLauncher.open(page, Pages.BlogReplySheet, { target: details.newComment })
            }
        }
    }
}

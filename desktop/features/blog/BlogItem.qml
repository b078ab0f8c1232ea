// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora
import Lumora.Widgets as W

// An article's card (blogItem): cover with the author and the first
// badge, title, description, date and comment count. A click anywhere on
// it runs `tapped`.
Item {
    id: card
    objectName: "blogItem"
    // BlogViews::card
    required property var article
    signal tapped()
    // Tab or Shift+Tab on the card: the list moves the focus, in its order.
    signal tabbed(bool forward)

    readonly property var author: article.author || ({})
    // A card waiting in the list's pool for its next article holds no
    // pictures: each cover is a megabyte decoded and another as a texture.
    property bool pooled: false
    ListView.onPooled: card.pooled = true
    ListView.onReused: card.pooled = false

    implicitHeight: panel.height + 16
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: card.article.title || ""
    Accessible.onPressAction: card.tapped()
    Keys.onReturnPressed: card.tapped()
    Keys.onEnterPressed: card.tapped()
    Keys.onSpacePressed: card.tapped()
    Keys.onPressed: event => {
        const step = ControlSupport.tabStep(event.key, event.modifiers)
        if (step !== 0) {
            card.tabbed(step > 0)
            event.accepted = true
        }
    }

    Rectangle {
        id: panel
        width: parent.width
        height: column.implicitHeight + 20
        radius: BlogStyle.cardRadius
        // White on the page's white (the window's background): a fill here
        // would be blended over the whole card on every frame for nothing.
        color: "transparent"
        border.width: card.activeFocus ? 2 : 0
        border.color: AppThemes.secondary

        Column {
            id: column
            x: 10
            y: 10
            width: parent.width - 20

            Item {
                id: cover
                objectName: "blogCover"
                width: parent.width
                height: W.Units.h(200)

                W.CustomImage {
                    id: coverImage
                    objectName: "coverImage"
                    anchors.fill: parent
                    url: card.pooled ? "" : card.article.image || ""
                    scrim: true
                }
                // The picture carries its own; this one is for the grey box
                // and the fallback, under the white author name.
                Rectangle {
                    anchors.fill: parent
                    visible: coverImage.status !== NetworkImageLoader.Ready
                    gradient: Gradient {
                        GradientStop { position: 0.0; color: "#00000000" }
                        GradientStop { position: 0.5; color: "#1A000000" }
                        GradientStop { position: 1.0; color: "#B3000000" }
                    }
                }
                // Bottom left, whatever the language.
                Row {
                    x: 12
                    y: parent.height - height - 12
                    spacing: 8
                    LayoutMirroring.enabled: false
                    W.CustomImage {
                        objectName: "authorAvatar"
                        round: true
                        width: W.Units.r(32)
                        height: width
                        url: card.pooled ? "" : card.author.avatar || ""
                    }
                    BlogText {
                        objectName: "authorName"
                        anchors.verticalCenter: parent.verticalCenter
                        label: card.author.fullName || ""
                        pixelSize: 14
                        color: "#FFFFFFFF"
                    }
                }
                Rectangle {
                    id: chip
                    objectName: "badgeChip"
                    visible: card.article.hasBadge === true
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: chipRow.implicitWidth + 12
                    height: chipRow.implicitHeight + 8
                    radius: 10
                    color: card.article.badgeBackground || AppThemes.primary

                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: 2
                        Image {
                            objectName: "badgeIcon"
                            visible: (card.article.badgeIcon || "").length > 0
                            anchors.verticalCenter: parent.verticalCenter
                            source: card.article.badgeIcon || ""
                            width: 16
                            height: 16
                            sourceSize.width: 16
                            sourceSize.height: 16
                            fillMode: Image.PreserveAspectFit
                            asynchronous: true
                        }
                        BlogText {
                            objectName: "badgeTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            label: card.article.badgeTitle || ""
                            pixelSize: 12
                            color: card.article.badgeColor || "#FFFFFFFF"
                        }
                        Item { width: 2; height: 1 }
                    }
                }
            }

            Item { width: 1; height: 16 }
            BlogText {
                objectName: "blogTitle"
                width: parent.width
                label: card.article.title || ""
                pixelSize: 18
                fontWeight: 700
            }
            Item { width: 1; height: 5 }
            ServerHtml {
                objectName: "blogDescription"
                width: parent.width
                html: card.article.description || ""
                pixelSize: 14
            }
            Item { width: 1; height: 10 }
            Row {
                anchors.left: parent.left // the start side
                spacing: 5
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    source: "qrc:/Lumora/assets/svgs/calendar.svg"
                    width: 16
                    height: 16
                    sourceSize.width: 16
                    sourceSize.height: 16
                }
                BlogText {
                    objectName: "blogDate"
                    anchors.verticalCenter: parent.verticalCenter
                    label: Localization.locale, DateUtils.timeStampToDate((card.article.createdAt || 0) * 1000)
                    pixelSize: 14
                    color: BlogStyle.greyA5
                }
                Item { width: 16; height: 1 }
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    source: "qrc:/Lumora/assets/svgs/comments.svg"
                    width: 16
                    height: 16
                    sourceSize.width: 16
                    sourceSize.height: 16
                }
                BlogText {
                    objectName: "blogCommentCount"
                    anchors.verticalCenter: parent.verticalCenter
                    label: Localization.locale, (card.article.commentCount || "0") + " " + Localization.tr("comments")
                    pixelSize: 14
                    color: BlogStyle.greyA5
                }
            }
        }
    }

    MouseArea {
        anchors.fill: panel
        cursorShape: Qt.PointingHandCursor
        onClicked: card.tapped()
    }
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

pragma ComponentBehavior: Bound
import QtQuick
import Lumora
import Lumora.Widgets as W

// A comment (commentUi): writer, text, date, then its replies. The options
// button of the comment and of each reply runs `options` for the comment.
Item {
    id: card
    objectName: "commentCard"
    // BlogViews::comment
    required property var comment
    signal options()

    implicitHeight: panel.height + 12

    Rectangle {
        id: panel
        width: parent.width
        height: column.implicitHeight + 24
        radius: 12
        color: "#FFFFFFFF"

        Column {
            id: column
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 6

            Item {
                width: parent.width
                height: Math.max(profile.implicitHeight, options.height)
                UserProfile {
                    id: profile
                    anchors.left: parent.left
                    anchors.right: options.left
                    anchors.verticalCenter: parent.verticalCenter
                    user: card.comment.user || ({})
                }
                OptionsButton {
                    id: options
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: card.options()
                }
            }
            Text {
                objectName: "commentText"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                width: parent.width
                text: DisplayText.lines(card.comment.text || "", 0)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: AppThemes.fontFamily
                font.pixelSize: 14
                color: BlogStyle.greyA5
                lineHeight: 1.5
            }
            BlogText {
                objectName: "commentDate"
                width: parent.width
                label: Localization.locale, DateUtils.timeStampToDate((card.comment.createAt || 0) * 1000)
                pixelSize: 14
                color: BlogStyle.greyA5
            }

            Repeater {
                model: card.comment.replies || []
                Rectangle {
                    id: reply
                    objectName: "replyCard"
                    required property var modelData
                    width: column.width
                    height: replyColumn.implicitHeight + 20
                    radius: 10
                    color: "#FFFFFFFF"
                    border.width: 1
                    border.color: BlogStyle.greyE7

                    Column {
                        id: replyColumn
                        x: 10
                        y: 10
                        width: parent.width - 20
                        spacing: 4
                        Item {
                            width: parent.width
                            height: Math.max(replyProfile.implicitHeight, replyOptions.height)
                            UserProfile {
                                id: replyProfile
                                anchors.left: parent.left
                                anchors.right: replyOptions.left
                                anchors.verticalCenter: parent.verticalCenter
                                user: reply.modelData.user || ({})
                            }
                            OptionsButton {
                                id: replyOptions
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                onClicked: card.options()
                            }
                        }
                        Text {
                            objectName: "replyText"
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                            width: parent.width
                            text: DisplayText.lines(reply.modelData.text || "", 0)
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            wrapMode: Text.NoWrap
                            font.family: AppThemes.fontFamily
                            font.pixelSize: 14
                            color: BlogStyle.greyA5
                        }
                        BlogText {
                            objectName: "replyDate"
                            width: parent.width
                            label: Localization.locale, DateUtils.timeStampToDate((reply.modelData.createAt || 0) * 1000)
                            pixelSize: 14
                            color: BlogStyle.greyA5
                        }
                    }
                }
            }
        }
    }
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl as Impl
import Qt5Compat.GraphicalEffects
import Lumora
import Lumora.Widgets as W

// One purchased (or free) course: its image, title and length. Hovering
// raises the card and blurs the image under a play icon; a click opens the
// course videos route with the purchase.
Item {
    id: card
    objectName: "dPurchasedCourseWidget"
    property string title
    property string image
    property string durationText: "00:00"
    property var argument
    readonly property bool isHovered: area.containsMouse

    Accessible.role: Accessible.Button
    Accessible.name: DisplayText.title(card.title)
    Accessible.description: card.title.length > DisplayText.titleLimit ? DisplayText.description(card.title) : ""
    Accessible.onPressAction: ShellActions.openCourseVideos(card.argument)
    activeFocusOnTab: true
    Keys.onReturnPressed: ShellActions.openCourseVideos(card.argument)
    Keys.onEnterPressed: ShellActions.openCourseVideos(card.argument)
    Keys.onSpacePressed: ShellActions.openCourseVideos(card.argument)

    // The shadow carries the card's white face and its rounded corners,
    // opaque over the page's white: nothing here is blended but the text
    // and the clock icon, and nothing is clipped (the picture is decoded to
    // the shape of its box and covers the top corners).
    CardShadow {
        target: face
        radius: 4
        offsetY: card.isHovered ? 5 : 1
        blur: card.isHovered ? 16 : 4
        shadowColor: Qt.rgba(0, 0, 0, card.isHovered ? 0.28 : 0.2)
        backdrop: AppThemes.scaffoldBackgroundColor // the grid's page draws no fill of its own
        face: AppThemes.onSurface
    }
    Item {
        id: face
        anchors.fill: parent

        Item {
            id: imageArea
            width: parent.width
            height: parent.height * 3 / 4

            // The address comes from the server: http(s) only, as CustomImage.
            NetworkImageLoader {
                id: pictureLoader
                url: card.image
            }
            Image {
                id: picture
                objectName: "courseImage"
                anchors.fill: parent
                fillMode: Image.PreserveAspectCrop
                // Decoded at the size it is drawn: filtering would only blur
                // it, and costs a software renderer dearly on every frame.
                smooth: implicitWidth < Math.floor(width) || implicitHeight < Math.floor(height)
                asynchronous: true
                cache: false
                // Decoded at the size it is drawn, not the file's.
                sourceSize.width: Math.ceil(imageArea.width)
                sourceSize.height: Math.ceil(imageArea.height)
                source: pictureLoader.imageSource
            }
            // Built only while the pointer rests on the card: a grid of cards
            // scrolls without a blur per card.
            Loader {
                id: overlayLoader
                anchors.fill: parent
                active: card.isHovered
                sourceComponent: Component {
                    HoverOverlay {}
                }
            }
            Binding {
                target: overlayLoader.item
                property: "blurSource"
                value: picture
            }
        }

        Item {
            anchors.top: imageArea.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: W.Units.w(4)
            anchors.rightMargin: W.Units.w(4)

            FontMetrics {
                id: titleMetrics
                font: titleText.contentItem.font
            }
            W.CustomTextWidget {
                id: titleText
                objectName: "courseTitle"
                anchors.left: parent.left
                anchors.right: clock.left
                anchors.rightMargin: W.Units.h(8)
                anchors.verticalCenter: parent.verticalCenter
                // Up to three lines, as many as the lower part holds.
                maxLines: Math.max(1, Math.min(3, Math.floor(parent.height / titleMetrics.height)))
                label: card.title
                fontSize: 6
                fontWeight: 400
            }
            Row {
                id: clock
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Impl.IconImage {
                    anchors.verticalCenter: parent.verticalCenter
                    source: "qrc:/Lumora/assets/svgs/icons/timer.svg"
                    sourceSize.width: W.Units.sp(6)
                    sourceSize.height: W.Units.sp(6)
                    width: W.Units.sp(6)
                    height: W.Units.sp(6)
                    color: "#FF868686"
                }
                W.CustomTextWidget {
                    objectName: "courseDuration"
                    anchors.verticalCenter: parent.verticalCenter
                    label: card.durationText
                    fontSize: 6
                    fontWeight: 400
                }
            }
        }
    }
    // The picture blurred under a play icon.
    component HoverOverlay: Item {
        id: overlay
        objectName: "hoverOverlay"
        property Item blurSource
        GaussianBlur {
            anchors.fill: parent
            source: overlay.blurSource
            radius: 10
            samples: 21
            deviation: 5
        }
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.2)
        }
        Impl.IconImage {
            anchors.centerIn: parent
            source: "qrc:/Lumora/assets/svgs/icons/play_circle.svg"
            sourceSize.width: W.Units.sp(30)
            sourceSize.height: W.Units.sp(30)
            width: W.Units.sp(30)
            height: W.Units.sp(30)
            color: "#FFFFFFFF"
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: ShellActions.openCourseVideos(card.argument)
        // In four narrow columns the clock leaves the title little room;
        // resting the pointer on the card shows it whole.
        ToolTip.visible: card.isHovered && card.title.length > 0
        ToolTip.delay: 600
        ToolTip.text: DisplayText.description(card.title)
    }
    FocusRing {
        cornerRadius: 4
        visible: card.activeFocus
    }
}

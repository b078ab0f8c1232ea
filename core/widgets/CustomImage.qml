// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora

// A network image scaled to cover a fixed box (cropped, never letterboxed).
// While it loads: a grey box with a progress ring (bytes received / total;
// an unknown total counts as 1). On failure, or with an empty url: the
// profile picture, centred. Fetched on every display; never disk-cached.
Item {
    id: root

    property string url
    // Cut to a circle (avatars), or darkened towards the bottom for white
    // text over it; done once, when the picture is decoded.
    property bool round: false
    property bool scrim: false

    readonly property int status: loader.status === NetworkImageLoader.Ready
                                  ? (image.status === Image.Error ? NetworkImageLoader.Error
                                     : image.status === Image.Ready ? NetworkImageLoader.Ready
                                     : NetworkImageLoader.Loading)
                                  : loader.status
    readonly property real progress: Math.min(1, loader.progress)

    implicitWidth: 48
    implicitHeight: 48

    // What the picture shows, for a screen reader; without it the picture
    // counts as decoration and stays off the tree.
    property string accessibleName

    // Decoration is no picture to a reader, even where an item inside
    // (the loading ring) puts the frame back on the tree.
    Accessible.role: root.accessibleName.length > 0 ? Accessible.Graphic : Accessible.NoRole
    Accessible.name: root.accessibleName
    Accessible.ignored: root.accessibleName.length === 0 || !root.visible

    NetworkImageLoader {
        id: loader
        url: root.url
    }

    Rectangle {
        id: placeholder
        objectName: "placeholder"
        anchors.fill: parent
        color: "#FFB4B4B4"
        visible: root.status === NetworkImageLoader.Loading

        ProgressRing {
            objectName: "progressRing"
            anchors.centerIn: parent
            width: Math.min(36, parent.width, parent.height)
            height: width
            value: root.progress
            strokeWidth: 4
            Accessible.ignored: true // the picture speaks for itself
        }
    }

    Image {
        id: image
        objectName: "image"
        anchors.fill: parent
        source: String(loader.imageSource).length > 0
                ? loader.imageSource + (root.round ? "/round" : root.scrim ? "/scrim" : "") : ""
        // Decoded cropped to the box at its size: nothing is drawn outside
        // it, and filtering would only blur it (and cost a software
        // renderer dearly on every frame).
        fillMode: Image.PreserveAspectCrop
        smooth: implicitWidth < Math.floor(width) || implicitHeight < Math.floor(height)
        asynchronous: true
        cache: false
        sourceSize.width: Math.max(1, width)
        sourceSize.height: Math.max(1, height)
        visible: status === Image.Ready
    }

    Image {
        id: failure
        objectName: "failureImage"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width)
        height: Math.min(implicitHeight, root.height)
        fillMode: Image.PreserveAspectFit
        source: "qrc:/Lumora/assets/svgs/bottom_navbar/profile.svg"
        visible: root.status === NetworkImageLoader.Null || root.status === NetworkImageLoader.Error
    }
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora

// A network image kept in the disk cache (see CachedImageNetwork): grey
// while loading, the profile picture on failure, otherwise the image drawn
// at width x height with `fit` (cover by default). Without a width and
// height it takes the image's own size.
Item {
    id: root

    property string url
    property int fit: Image.PreserveAspectCrop

    // Only http(s) addresses load; anything else shows the failure picture.
    readonly property url _source: ControlSupport.cachedImageUrl(url.trim())
    readonly property int status: String(_source).length === 0 ? Image.Error : image.status

    implicitWidth: image.implicitWidth > 0 ? image.implicitWidth : 48
    implicitHeight: image.implicitHeight > 0 ? image.implicitHeight : 48
    clip: true

    // What the picture shows, for a screen reader; without it the picture
    // counts as decoration and stays off the tree.
    property string accessibleName

    Accessible.role: Accessible.Graphic
    Accessible.name: root.accessibleName
    Accessible.ignored: root.accessibleName.length === 0 || !root.visible

    Rectangle {
        objectName: "placeholder"
        anchors.centerIn: parent
        width: root.width
        height: root.height
        color: "#FF9E9E9E"
        visible: root.status === Image.Loading
    }

    Image {
        id: image
        objectName: "image"
        anchors.fill: parent
        source: root._source
        fillMode: root.fit
        asynchronous: true
        visible: status === Image.Ready
    }

    Image {
        objectName: "failureImage"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width)
        height: Math.min(implicitHeight, root.height)
        fillMode: Image.PreserveAspectFit
        source: "qrc:/Lumora/assets/svgs/bottom_navbar/profile.svg"
        visible: root.status === Image.Error
    }
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Window
import Lumora

// The main window. It shows the launch content (the logo) until start-up has
// filled the registry and the application root has drawn its first frame.
Window {
    id: window
    objectName: "mainWindow"
    width: 1200
    height: 800
    visible: true
    // The pages' background. Pages of this colour draw none of their own: a
    // full-page fill would be drawn again on every frame of a scroll.
    color: AppThemes.scaffoldBackgroundColor

    property bool rootReady: false

    onWidthChanged: DesignUnits.setWindowSize(width, height)
    onHeightChanged: DesignUnits.setWindowSize(width, height)
    Component.onCompleted: DesignUnits.setWindowSize(width, height)

    Loader {
        id: root
        anchors.fill: parent
        active: window.rootReady
        source: "AppRoot.qml"
    }

    // Gone, with its picture, once the root is shown.
    Loader {
        anchors.fill: parent
        active: root.status !== Loader.Ready
        sourceComponent: Rectangle {
            objectName: "splash"
            color: "#FFFFFFFF"
            // Where and how large the start gate draws it, so the root
            // replaces this without a visible change.
            Image {
                anchors.centerIn: parent
                width: 200 * DesignUnits.widthFactor
                height: sourceSize.width > 0 ? width * sourceSize.height / sourceSize.width : width
                fillMode: Image.PreserveAspectFit
                source: "image://lumora-standalone/assets/images/app_logo.png"
            }
        }
    }
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Lumora
import Lumora.Widgets as W

// One purchased course: its chapters and lessons in a sidebar at the start
// side, the selected lesson's video beside them. A document lesson is
// downloaded into the documents folder instead of played.
Rectangle {
    id: page
    objectName: "dCourseVideosListScreen"
    color: AppThemes.scaffoldBackgroundColor

    property var routeArgument
    readonly property DPurchasedCourseVideosController controller: Controllers.dPurchasedCourseVideosController()
    // Null once the route has closed (during the closing transition).
    readonly property string videoUrl: controller ? controller.videoUrl : ""

    // The player is compiled apart once the first lesson is chosen, with its
    // plugin (and libmpv behind it) loaded off the UI thread: the chapters
    // show without waiting for it, and the window does not stall for it later.
    readonly property url playerFile: Qt.resolvedUrl("LessonPlayerSlot.qml")
    property Component playerType: null
    readonly property bool playerReady: playerType !== null && playerType.status !== Component.Loading
    onVideoUrlChanged: if (videoUrl.length > 0 && !playerType)
                           playerType = Qt.createComponent(playerFile, Component.Asynchronous)

    DCourseVideosScreenState {
        id: screen
        argument: page.routeArgument
        onDownloadSucceeded: path => downloadDialog.show(path)
        onDownloadFailed: message => messageBar.show(message)
    }

    Component.onCompleted: screen.start()

    W.CustomAppBar {
        id: appBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: screen.title
        centerTitle: true
    }

    Item {
        id: body
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right

        W.LoadingAnimation {
            objectName: "downloadLoading"
            anchors.centerIn: parent
            visible: screen.isDownloading
        }

        CourseSidebar {
            id: sidebar
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            width: parent.width / 4
            visible: !screen.isDownloading
            controller: page.controller
            screen: screen
        }

        Item {
            id: mainArea
            objectName: "mainContent"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.left: sidebar.right
            anchors.right: parent.right
            visible: !screen.isDownloading

            W.CustomTextWidget {
                objectName: "selectAVideoText"
                anchors.centerIn: parent
                visible: page.videoUrl.length === 0
                label: "selectAVideoToPlay"
                fontSize: 6
                color: AppThemes.primary
            }

            // One player per address: a new address (or the body shown again
            // after a download) makes a new model, so the old player goes and
            // a new one starts; the same address keeps the running player.
            Repeater {
                objectName: "playerSlot"
                model: !screen.isDownloading && page.videoUrl.length > 0 && page.playerReady ? [page.videoUrl] : []
                delegate: Loader {
                    required property string modelData
                    x: 0
                    y: 0
                    width: mainArea.width
                    height: mainArea.height
                    Component.onCompleted: setSource(page.playerFile, {
                        address: modelData,
                        controller: page.controller,
                        screen: screen
                    })
                }
            }
        }
    }

    DownloadedDialog {
        id: downloadDialog
        onFinished: openFile => screen.closeDownloadDialog(openFile)
    }

    // The transient bar at the bottom for a failed download.
    Rectangle {
        id: messageBar
        objectName: "downloadMessageBar"
        property string text
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: 16
        width: Math.min(parent.width - 32, Math.max(320, Math.ceil(barMetrics.advanceWidth) + 49))
        height: barText.implicitHeight + 28
        radius: 6
        color: "#FF323232"
        visible: false
        // Spoken by the live region (show()); an alert here would say it twice.
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible

        function show(message) {
            text = message
            visible = true
            Announcer.say(message)
            barTimer.restart()
        }

        Timer {
            id: barTimer
            interval: 4000
            onTriggered: messageBar.visible = false
        }
        TextMetrics {
            id: barMetrics
            font: barText.font
            text: messageBar.text
        }
        W.CustomTextWidget {
            id: barText
            objectName: "downloadMessageText"
            anchors.centerIn: parent
            width: parent.width - 48
            label: messageBar.text
            maxLines: 3
            fontSize: 4
            color: "#FFFFFFFF"
            textAlign: "start"
        }
    }
}

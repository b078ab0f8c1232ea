// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import QtQml.Models
import Lumora
import Lumora.Player

// Plays one lesson stream; a new address means a new stream. The controls
// are drawn light on dark and, like any media controls, keep their
// left-to-right order in both reading directions.
Item {
    id: root
    objectName: "hlsVideoPlayer"
    property string address
    // The course of the lesson (its speed is remembered), and what the
    // desktop's player controls show and offer.
    property string courseId
    property string lessonTitle
    property string courseTitle
    property string artUrl
    property bool canGoNext
    property bool canGoPrevious
    activeFocusOnTab: true
    // The picture takes the player's keys and, like a click on it, a press
    // plays or pauses: a reader offers it as a button.
    Accessible.role: Accessible.Button
    Accessible.name: Localization.locale, Localization.tr("playerVideo")
    Accessible.description: Localization.locale, Localization.tr(stream.paused ? "playerPlay" : "playerPause")
    Accessible.onPressAction: stream.togglePause()

    readonly property alias player: stream
    // N / P: the screen decides which lesson that is.
    signal nextLessonRequested()
    signal previousLessonRequested()
    // The window's state before full screen, given back when it ends.
    property int windowVisibility: Window.Windowed

    HlsPlayer {
        id: stream
        objectName: "hlsPlayer"
        address: root.address
        courseId: root.courseId
        lessonTitle: root.lessonTitle
        courseTitle: root.courseTitle
        artUrl: root.artUrl
        canGoNext: root.canGoNext
        canGoPrevious: root.canGoPrevious
        onFullScreenChanged: root.applyFullScreen()
        onNextLessonRequested: root.nextLessonRequested()
        onPreviousLessonRequested: root.previousLessonRequested()
    }

    function applyFullScreen() {
        const window = root.Window.window
        if (!window)
            return
        if (stream.fullScreen) {
            root.windowVisibility = window.visibility
            window.showFullScreen()
            stage.forceActiveFocus()
        } else {
            window.visibility = root.windowVisibility === Window.FullScreen ? Window.Windowed : root.windowVisibility
            root.forceActiveFocus()
        }
    }

    Component.onDestruction: {
        if (stream.fullScreen && root.Window.window)
            root.Window.window.visibility = root.windowVisibility === Window.FullScreen ? Window.Windowed
                                                                                       : root.windowVisibility
    }

    Keys.onPressed: (event) => { event.accepted = stream.handleKey(event.key, event.modifiers) }

    // Everything the player shows; laid over the whole window in full screen.
    Item {
        id: stage
        objectName: "playerStage"
        parent: stream.fullScreen && root.Window.window ? root.Window.window.contentItem : root
        anchors.fill: parent
        z: stream.fullScreen ? 10000 : 0
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true

        Keys.onPressed: (event) => { event.accepted = stream.handleKey(event.key, event.modifiers) }

        // Black around the picture only: every pixel filled beneath a
        // playing video would cost its fill 25 times a second.
        readonly property bool pictureShown: surface.visible && stream.frameShown && !stream.headless
        readonly property bool pillarbox: surface.x > 0
        Rectangle {
            anchors.fill: parent
            color: "black"
            visible: !stage.pictureShown
        }
        Rectangle {
            color: "black"
            visible: stage.pictureShown
            width: stage.pillarbox ? surface.x : stage.width
            height: stage.pillarbox ? stage.height : surface.y
        }
        Rectangle {
            color: "black"
            visible: stage.pictureShown
            x: stage.pillarbox ? surface.x + surface.width : 0
            y: stage.pillarbox ? 0 : surface.y + surface.height
            width: stage.width - x
            height: stage.height - y
        }

        VideoSurface {
            id: surface
            objectName: "videoSurface"
            readonly property real aspect: stream.videoAspect > 0 ? stream.videoAspect : 16 / 9
            player: stream
            // Whole pixels, so the bars beside the picture meet it exactly.
            width: Math.round(Math.min(parent.width, parent.height * aspect))
            height: Math.min(parent.height, Math.round(width / aspect))
            x: Math.round((parent.width - width) / 2)
            y: Math.round((parent.height - height) / 2)
            visible: stream.status !== HlsPlayer.Failed
        }

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: stream.controlsVisible ? Qt.ArrowCursor : Qt.BlankCursor
            onPositionChanged: stream.interact()
            onClicked: {
                root.forceActiveFocus()
                stream.togglePause()
            }
            onDoubleClicked: stream.toggleFullScreen()
        }

        BusyIndicator {
            objectName: "playerOpening"
            anchors.centerIn: parent
            running: stream.status === HlsPlayer.Opening
            visible: running
        }

        // Waiting for data: said so over the last picture, which would
        // otherwise look frozen.
        Rectangle {
            id: bufferingBox
            objectName: "playerBuffering"
            anchors.centerIn: parent
            visible: stream.buffering && stream.status === HlsPlayer.Playing
            width: bufferingRow.implicitWidth + 32
            height: bufferingRow.implicitHeight + 20
            radius: height / 2
            color: "#B3000000"
            Accessible.role: Accessible.StatusBar
            Accessible.name: bufferingText.text
            Row {
                id: bufferingRow
                anchors.centerIn: parent
                spacing: 10
                BusyIndicator {
                    width: 28
                    height: 28
                    running: bufferingBox.visible
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    id: bufferingText
                    anchors.verticalCenter: parent.verticalCenter
                    color: "#FFFFFF"
                    font.pixelSize: 15
                    text: Localization.locale, Localization.tr("playerBuffering")
                }
            }
        }

        Column {
            objectName: "playerError"
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 8
            visible: stream.status === HlsPlayer.Failed
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: "#FFFFFF"
                font.pixelSize: 18
                font.bold: true
                text: Localization.locale, Localization.tr("videoCannotPlay")
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                objectName: "playerErrorReason"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: "#CCFFFFFF"
                font.pixelSize: 14
                text: stream.errorReason
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            PlayerButton {
                objectName: "playerRetryButton"
                anchors.horizontalCenter: parent.horizontalCenter
                accessibleKey: "playerRetry"
                label: Localization.locale, Localization.tr("playerRetry")
                onActivated: stream.retry()
            }
        }

        // The offer to continue where the student left off: the lesson
        // still starts from the beginning.
        Rectangle {
            id: resumeChip
            objectName: "resumeChip"
            // At the start side of the reading direction.
            x: Localization.rightToLeft ? parent.width - width - 16 : 16
            anchors.bottom: controls.top
            anchors.bottomMargin: 16
            visible: stream.resumeOffered && stream.status !== HlsPlayer.Failed
            width: resumeRow.implicitWidth + 24
            height: 40
            radius: height / 2
            color: resumeMouse.containsMouse || resumeChip.activeFocus ? "#F2FFFFFF" : "#E6FFFFFF"
            border.width: resumeChip.activeFocus ? 2 : 0
            border.color: "#762D51"
            activeFocusOnTab: visible
            Accessible.role: Accessible.Button
            Accessible.name: stream.resumeText
            Accessible.onPressAction: stream.acceptResume()
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                    stream.acceptResume()
                    event.accepted = true
                }
            }
            MouseArea {
                id: resumeMouse
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: stream.acceptResume()
            }
            Row {
                id: resumeRow
                anchors.centerIn: parent
                spacing: 8
                LayoutMirroring.enabled: Localization.rightToLeft
                Text {
                    objectName: "resumeChipText"
                    anchors.verticalCenter: parent.verticalCenter
                    color: "#762D51"
                    font.pixelSize: 15
                    font.bold: true
                    text: stream.resumeText
                }
                // Puts the offer away without seeking.
                Text {
                    objectName: "resumeChipClose"
                    anchors.verticalCenter: parent.verticalCenter
                    color: "#99191552"
                    font.pixelSize: 18
                    text: "×"
                    Accessible.ignored: true
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -6
                        cursorShape: Qt.PointingHandCursor
                        onClicked: stream.dismissResume()
                    }
                }
            }
        }

        Rectangle {
            id: controls
            objectName: "playerControls"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 56
            color: "#B3000000"
            visible: stream.status !== HlsPlayer.Failed
            opacity: stream.controlsVisible ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                spacing: 6

                PlayerButton {
                    objectName: "playPauseButton"
                    accessibleKey: stream.paused ? "playerPlay" : "playerPause"
                    iconPath: stream.paused ? "M7 4 L20 12 L7 20 Z" : "M6 4 H10 V20 H6 Z M14 4 H18 V20 H14 Z"
                    onActivated: stream.togglePause()
                    onActiveFocusChanged: if (activeFocus) stream.interact()
                }
                Text {
                    objectName: "elapsedTime"
                    color: "#FFFFFF"
                    font.pixelSize: 13
                    text: stream.formatTime(progress.pressed ? progress.value : stream.position)
                }
                PlayerSlider {
                    id: progress
                    objectName: "progressBar"
                    Layout.fillWidth: true
                    accessibleKey: "playerSeek"
                    valueText: stream.positionText + " / " + stream.durationText
                    from: 0
                    to: Math.max(stream.duration, 0.001)
                    current: stream.position
                    onPressedChanged: {
                        stream.seeking = pressed
                        if (!pressed)
                            stream.seek(value)
                    }
                    onMoved: if (!pressed) stream.seek(value)
                    onActiveFocusChanged: if (activeFocus) stream.interact()
                }
                Text {
                    objectName: "totalTime"
                    color: "#FFFFFF"
                    font.pixelSize: 13
                    text: stream.durationText
                }
                PlayerButton {
                    objectName: "muteButton"
                    accessibleKey: stream.muted ? "playerUnmute" : "playerMute"
                    iconPath: stream.muted
                        ? "M3 9 H7 L12 4 V20 L7 15 H3 Z M15 9 L21 15 L20 16 L14 10 Z M20 8 L21 9 L15 15 L14 14 Z"
                        : "M3 9 H7 L12 4 V20 L7 15 H3 Z M15 8 C17 9 17 15 15 16 L14 15 C15.5 14 15.5 10 14 9 Z M17 5 C21 7 21 17 17 19 L16 18 C19 16 19 8 16 6 Z"
                    onActivated: stream.toggleMute()
                    onActiveFocusChanged: if (activeFocus) stream.interact()
                }
                PlayerSlider {
                    objectName: "volumeSlider"
                    Layout.preferredWidth: 90
                    accessibleKey: "playerVolume"
                    valueText: Math.round(stream.volume) + "%"
                    from: 0
                    to: 100
                    stepSize: 5
                    current: stream.muted ? 0 : stream.volume
                    onMoved: stream.setVolume(value)
                    onActiveFocusChanged: if (activeFocus) stream.interact()
                }
                PlayerButton {
                    id: speedButton
                    objectName: "speedButton"
                    accessibleKey: "playerSpeed"
                    label: stream.speed + "×"
                    onActivated: speedMenu.open()
                    onActiveFocusChanged: if (activeFocus) stream.interact()
                    Menu {
                        id: speedMenu
                        objectName: "speedMenu"
                        y: -height
                    }
                    Binding {
                        target: stream
                        property: "menuOpen"
                        value: speedMenu.opened || tracksMenu.opened
                    }
                    Instantiator {
                        model: stream.speeds
                        onObjectAdded: (index, object) => speedMenu.insertItem(index, object)
                        onObjectRemoved: (index, object) => speedMenu.removeItem(object)
                        MenuItem {
                            required property real modelData
                            text: modelData + "×"
                            checkable: true
                            checked: modelData === stream.speed
                            Accessible.name: text
                            Accessible.onPressAction: triggered()
                            onTriggered: stream.setSpeed(modelData)
                        }
                    }
                }
                PlayerButton {
                    id: tracksButton
                    objectName: "tracksButton"
                    // Only for a stream that offers a choice of tracks.
                    visible: stream.trackMenu.length > 0
                    accessibleKey: "playerTracks"
                    iconPath: "M2 5 H22 V19 H2 Z M4 7 V17 H20 V7 Z M6 10 H11 V12 H6 Z M13 10 H18 V12 H13 Z M6 13.5 H15 V15.5 H6 Z"
                    onActivated: tracksMenu.open()
                    onActiveFocusChanged: if (activeFocus) stream.interact()
                    Menu {
                        id: tracksMenu
                        objectName: "tracksMenu"
                        y: -height
                        Instantiator {
                            model: stream.trackMenu
                            onObjectAdded: (index, object) => tracksMenu.insertItem(index, object)
                            onObjectRemoved: (index, object) => tracksMenu.removeItem(object)
                            MenuItem {
                                required property var modelData
                                text: modelData.label
                                font.bold: modelData.header
                                enabled: !modelData.header
                                checkable: !modelData.header
                                checked: modelData.checked
                                Accessible.name: text
                                Accessible.onPressAction: triggered()
                                onTriggered: stream.selectTrack(modelData.kind, modelData.id)
                            }
                        }
                    }
                }
                PlayerButton {
                    objectName: "fullScreenButton"
                    accessibleKey: stream.fullScreen ? "playerExitFullScreen" : "playerFullScreen"
                    iconPath: stream.fullScreen
                        ? "M8 3 H10 V10 H3 V8 H8 Z M14 3 H16 V8 H21 V10 H14 Z M3 14 H10 V21 H8 V16 H3 Z M14 14 H21 V16 H16 V21 H14 Z"
                        : "M3 3 H10 V5 H5 V10 H3 Z M14 3 H21 V10 H19 V5 H14 Z M3 14 H5 V19 H10 V21 H3 Z M19 14 H21 V21 H14 V19 H19 Z"
                    onActivated: stream.toggleFullScreen()
                    onActiveFocusChanged: if (activeFocus) stream.interact()
                }
            }
        }

        // Every shortcut, in Arabic ("?" or Esc closes it).
        Rectangle {
            id: shortcutSheet
            objectName: "shortcutSheet"
            anchors.fill: parent
            visible: stream.shortcutsShown
            color: "#D9000000"
            Accessible.role: Accessible.Dialog
            Accessible.name: sheetTitle.text
            MouseArea {
                anchors.fill: parent
                onClicked: stream.shortcutsShown = false
            }
            Rectangle {
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 520)
                height: Math.min(parent.height - 32, sheetColumn.implicitHeight + 32)
                radius: 12
                color: "#F7F5FA"
                clip: true
                LayoutMirroring.enabled: Localization.rightToLeft
                LayoutMirroring.childrenInherit: true
                MouseArea { anchors.fill: parent }
                Column {
                    id: sheetColumn
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 6
                    Text {
                        id: sheetTitle
                        width: parent.width
                        horizontalAlignment: Text.AlignLeft
                        color: "#762D51"
                        font.pixelSize: 18
                        font.bold: true
                        text: "اختصارات لوحة المفاتيح"
                    }
                    ListView {
                        objectName: "shortcutList"
                        width: parent.width
                        height: Math.min(contentHeight, shortcutSheet.height - 120)
                        clip: true
                        interactive: contentHeight > height
                        model: stream.shortcuts
                        delegate: Item {
                            id: shortcutLine
                            required property var modelData
                            width: sheetColumn.width
                            height: 24
                            Accessible.role: Accessible.StaticText
                            Accessible.name: shortcutLine.modelData.keys + ": " + shortcutLine.modelData.action
                            Text {
                                anchors.left: parent.left
                                anchors.verticalCenter: parent.verticalCenter
                                width: 110
                                horizontalAlignment: Text.AlignLeft
                                color: "#191552"
                                font.pixelSize: 14
                                font.bold: true
                                textFormat: Text.PlainText
                                // Keys read left to right in an Arabic line too.
                                text: "\u200E" + shortcutLine.modelData.keys
                            }
                            Text {
                                anchors.left: parent.left
                                anchors.leftMargin: 120
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                horizontalAlignment: Text.AlignLeft
                                elide: Text.ElideRight
                                color: "#333333"
                                font.pixelSize: 14
                                textFormat: Text.PlainText
                                text: shortcutLine.modelData.action
                            }
                        }
                    }
                }
            }
        }
    }

    // The keyboard's place on the picture itself (its controls show their own).
    Rectangle {
        objectName: "playerFocusRing"
        anchors.fill: parent
        z: 100
        color: "transparent"
        border.width: 2
        border.color: AppThemes.secondary
        visible: root.activeFocus
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import QtQml.Models
import Lumora
import Lumora.Player

// Plays one lesson stream; a new address means a new player. The controls
// are drawn light on dark and, like any media controls, keep their
// left-to-right order in both reading directions.
Rectangle {
    id: root
    objectName: "hlsVideoPlayer"
    property string address
    color: "black"
    activeFocusOnTab: true
    Accessible.role: Accessible.Animation
    Accessible.name: Localization.locale, Localization.tr("playerVideo")

    readonly property alias player: player
    // The window's state before full screen, given back when it ends.
    property int windowVisibility: Window.Windowed

    HlsPlayer {
        id: player
        objectName: "hlsPlayer"
        address: root.address
        onFullScreenChanged: root.applyFullScreen()
    }

    function applyFullScreen() {
        const window = root.Window.window
        if (!window)
            return
        if (player.fullScreen) {
            root.windowVisibility = window.visibility
            window.showFullScreen()
            stage.forceActiveFocus()
        } else {
            window.visibility = root.windowVisibility === Window.FullScreen ? Window.Windowed : root.windowVisibility
            root.forceActiveFocus()
        }
    }

    Component.onDestruction: {
        if (player.fullScreen && root.Window.window)
            root.Window.window.visibility = root.windowVisibility === Window.FullScreen ? Window.Windowed
                                                                                       : root.windowVisibility
    }

    Keys.onPressed: (event) => { event.accepted = player.handleKey(event.key, event.modifiers) }

    // Everything the player shows; laid over the whole window in full screen.
    Rectangle {
        id: stage
        objectName: "playerStage"
        parent: player.fullScreen && root.Window.window ? root.Window.window.contentItem : root
        anchors.fill: parent
        z: player.fullScreen ? 10000 : 0
        color: "black"
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true

        Keys.onPressed: (event) => { event.accepted = player.handleKey(event.key, event.modifiers) }

        VideoSurface {
            id: surface
            objectName: "videoSurface"
            readonly property real aspect: player.videoAspect > 0 ? player.videoAspect : 16 / 9
            player: player
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height * aspect)
            height: width / aspect
            visible: player.status !== HlsPlayer.Failed
        }

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: player.controlsVisible ? Qt.ArrowCursor : Qt.BlankCursor
            onPositionChanged: player.interact()
            onClicked: {
                root.forceActiveFocus()
                player.togglePause()
            }
            onDoubleClicked: player.toggleFullScreen()
        }

        BusyIndicator {
            objectName: "playerOpening"
            anchors.centerIn: parent
            running: player.status === HlsPlayer.Opening
            visible: running
        }

        Column {
            objectName: "playerError"
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 8
            visible: player.status === HlsPlayer.Failed
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: "#FFFFFF"
                font.pixelSize: 18
                font.bold: true
                text: Localization.locale, Localization.tr("videoCannotPlay")
            }
            Text {
                objectName: "playerErrorReason"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: "#CCFFFFFF"
                font.pixelSize: 14
                text: player.errorReason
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
            visible: player.status !== HlsPlayer.Failed
            opacity: player.controlsVisible ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                spacing: 6

                PlayerButton {
                    objectName: "playPauseButton"
                    accessibleKey: player.paused ? "playerPlay" : "playerPause"
                    iconPath: player.paused ? "M7 4 L20 12 L7 20 Z" : "M6 4 H10 V20 H6 Z M14 4 H18 V20 H14 Z"
                    onActivated: player.togglePause()
                    onActiveFocusChanged: if (activeFocus) player.interact()
                }
                Text {
                    objectName: "elapsedTime"
                    color: "#FFFFFF"
                    font.pixelSize: 13
                    text: player.formatTime(progress.pressed ? progress.value : player.position)
                }
                PlayerSlider {
                    id: progress
                    objectName: "progressBar"
                    Layout.fillWidth: true
                    accessibleKey: "playerSeek"
                    valueText: player.positionText + " / " + player.durationText
                    from: 0
                    to: Math.max(player.duration, 0.001)
                    current: player.position
                    onPressedChanged: {
                        player.seeking = pressed
                        if (!pressed)
                            player.seek(value)
                    }
                    onMoved: if (!pressed) player.seek(value)
                    onActiveFocusChanged: if (activeFocus) player.interact()
                }
                Text {
                    objectName: "totalTime"
                    color: "#FFFFFF"
                    font.pixelSize: 13
                    text: player.durationText
                }
                PlayerButton {
                    objectName: "muteButton"
                    accessibleKey: player.muted ? "playerUnmute" : "playerMute"
                    iconPath: player.muted
                        ? "M3 9 H7 L12 4 V20 L7 15 H3 Z M15 9 L21 15 L20 16 L14 10 Z M20 8 L21 9 L15 15 L14 14 Z"
                        : "M3 9 H7 L12 4 V20 L7 15 H3 Z M15 8 C17 9 17 15 15 16 L14 15 C15.5 14 15.5 10 14 9 Z M17 5 C21 7 21 17 17 19 L16 18 C19 16 19 8 16 6 Z"
                    onActivated: player.toggleMute()
                    onActiveFocusChanged: if (activeFocus) player.interact()
                }
                PlayerSlider {
                    objectName: "volumeSlider"
                    Layout.preferredWidth: 90
                    accessibleKey: "playerVolume"
                    valueText: Math.round(player.volume) + "%"
                    from: 0
                    to: 100
                    stepSize: 5
                    current: player.muted ? 0 : player.volume
                    onMoved: player.setVolume(value)
                    onActiveFocusChanged: if (activeFocus) player.interact()
                }
                PlayerButton {
                    id: speedButton
                    objectName: "speedButton"
                    accessibleKey: "playerSpeed"
                    label: player.speed + "×"
                    onActivated: speedMenu.open()
                    onActiveFocusChanged: if (activeFocus) player.interact()
                    Menu {
                        id: speedMenu
                        objectName: "speedMenu"
                        y: -height
                        Instantiator {
                            model: player.speeds
                            onObjectAdded: (index, object) => speedMenu.insertItem(index, object)
                            onObjectRemoved: (index, object) => speedMenu.removeItem(object)
                            MenuItem {
                                required property real modelData
                                text: modelData + "×"
                                checkable: true
                                checked: modelData === player.speed
                                Accessible.name: text
                                Accessible.onPressAction: triggered()
                                onTriggered: player.setSpeed(modelData)
                            }
                        }
                    }
                }
                PlayerButton {
                    objectName: "fullScreenButton"
                    accessibleKey: player.fullScreen ? "playerExitFullScreen" : "playerFullScreen"
                    iconPath: player.fullScreen
                        ? "M8 3 H10 V10 H3 V8 H8 Z M14 3 H16 V8 H21 V10 H14 Z M3 14 H10 V21 H8 V16 H3 Z M14 14 H21 V16 H16 V21 H14 Z"
                        : "M3 3 H10 V5 H5 V10 H3 Z M14 3 H21 V10 H19 V5 H14 Z M3 14 H5 V19 H10 V21 H3 Z M19 14 H21 V21 H14 V19 H19 Z"
                    onActivated: player.toggleFullScreen()
                    onActiveFocusChanged: if (activeFocus) player.interact()
                }
            }
        }
    }
}

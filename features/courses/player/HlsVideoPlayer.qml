import QtQuick

// Plays one lesson stream; a new address means a new player.
Rectangle {
    id: player
    objectName: "hlsVideoPlayer"
    property string address
    color: "black"
}

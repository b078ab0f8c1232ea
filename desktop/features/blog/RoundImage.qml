pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
import Lumora.Widgets as W

// A network image in a circle (CustomImage, fetched on every display).
// The circle needs the GPU scene graph; the software one draws it square.
Item {
    id: root
    property string url
    implicitWidth: 40
    implicitHeight: 40

    W.CustomImage {
        id: image
        anchors.fill: parent
        url: root.url
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: image.width
                height: image.height
                radius: width / 2
            }
        }
    }
}

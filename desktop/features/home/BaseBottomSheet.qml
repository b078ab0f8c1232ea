import QtQuick
import QtQuick.Controls
import Lumora
import Lumora.Widgets as W

// A modal sheet over the current route, up to the window's full height:
// a transparent page in the language's direction with a white panel,
// as wide as the window, at its bottom. A click outside the panel closes
// the sheet; a click inside only takes the keyboard focus away. Children
// go into the panel; `closed` tells when the sheet has gone.
Popup {
    id: sheet
    default property alias panelData: panelColumn.data
    property real panelPadding: W.Units.w(18)

    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    dim: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    background: Item {}
    Overlay.modal: Rectangle { color: "#8A000000" }

    property real slide: 1
    enter: Transition { NumberAnimation { property: "slide"; from: 1; to: 0; duration: 250; easing.type: Easing.OutCubic } }
    exit: Transition { NumberAnimation { property: "slide"; from: 0; to: 1; duration: 200; easing.type: Easing.InCubic } }

    contentItem: Directionality {
        objectName: "sheetPage"

        MouseArea {
            objectName: "sheetOutside"
            anchors.fill: parent
            onClicked: sheet.close()
        }

        Rectangle {
            id: panel
            objectName: "sheetPanel"
            width: parent.width
            height: Math.min(panelColumn.implicitHeight + 2 * sheet.panelPadding, parent.height)
            y: parent.height - height + sheet.slide * height
            color: "#FFFFFFFF"
            radius: 16
            Rectangle { // square lower corners
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }

            MouseArea {
                anchors.fill: parent
                onClicked: panel.forceActiveFocus()
            }

            Flickable {
                anchors.fill: parent
                anchors.margins: sheet.panelPadding
                contentWidth: width
                contentHeight: panelColumn.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                interactive: contentHeight > height
                ScrollBar.vertical: ScrollBar {}

                Column {
                    id: panelColumn
                    width: parent.width
                    spacing: W.Units.h(8)
                }
            }
        }
    }
}

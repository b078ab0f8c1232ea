// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora
import Lumora.Widgets as W

// The sending button of the blog's sheets: primary colour, 52 high, full
// width, radius 10; the loading animation in place of the label while
// `busy`.
W.CustomButton {
    id: root
    property string label
    property bool busy: false

    width: parent ? parent.width : 0
    height: 52
    radius: 10
    accessibleName: label
    content: Item {
        implicitWidth: Math.max(caption.implicitWidth, 50)
        implicitHeight: 50
        W.CustomTextWidget {
            id: caption
            objectName: "sheetButtonLabel"
            anchors.centerIn: parent
            visible: !root.busy
            label: root.label
            fontSize: 16 / W.Units.ff
            fontWeight: 600
            color: "#FFFFFFFF"
        }
        W.LoadingAnimation {
            objectName: "sheetButtonLoading"
            anchors.centerIn: parent
            visible: root.busy
            color: "#FFFFFFFF"
        }
    }
}

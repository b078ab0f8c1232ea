// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl as Impl
import Lumora

// The three dots of a comment or reply, in a 45 x 45 click area.
T.AbstractButton {
    id: button
    objectName: "commentOptionsButton"
    implicitWidth: 45
    implicitHeight: 45
    padding: 0
    focusPolicy: Qt.TabFocus
    hoverEnabled: true

    Accessible.role: Accessible.Button
    Accessible.name: Localization.locale, Localization.tr("commentOptions")
    Accessible.onPressAction: button.clicked()
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Rectangle {
        radius: width / 2
        color: BlogStyle.greyA5
        opacity: button.pressed ? 0.2 : button.hovered ? 0.1 : 0
    }
    contentItem: Item {
        Impl.IconImage {
            anchors.centerIn: parent
            source: "qrc:/Lumora/assets/svgs/more_horiz.svg"
            width: 30
            height: 30
            sourceSize.width: 30
            sourceSize.height: 30
            color: BlogStyle.greyA5
        }
    }
    // Apart from the background, whose tint is transparent at rest.
    FocusRing {
        cornerRadius: button.width / 2
        visible: button.visualFocus
    }
}

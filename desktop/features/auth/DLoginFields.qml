// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls.impl as Impl
import Lumora
import Lumora.Widgets as W

// The sign-in form: phone number (with the chosen country's flag at its
// end), password, the recovery link and the sign-in button. Its rules are
// DLoginFieldsState's; the sign-in itself is DAuthController's.
FocusScope {
    id: root

    signal forgotPasswordRequested()

    readonly property DAuthController auth: Controllers.dAuthController()
    readonly property alias loginState: form
    readonly property real fieldWidth: W.Units.windowWidth * 0.35

    implicitWidth: fieldWidth
    implicitHeight: column.implicitHeight

    TextHolder { id: phoneHolder }
    TextHolder { id: passwordHolder }

    DLoginFieldsState {
        id: form
        phone: phoneHolder.text
        password: passwordHolder.text
    }

    function openCountryScreen() {
        Navigator.pushPage(Pages.CountrySelection)
    }

    // The form sits in the middle of its half; the link and the button line
    // up with the fields' start edge (the right in Arabic).
    Column {
        id: column
        width: root.fieldWidth
        anchors.horizontalCenter: parent.horizontalCenter

        W.TextWithTextField {
            id: phoneField
            objectName: "phoneField"
            width: root.fieldWidth
            focus: true
            label: "phone"
            hint: "7XXXXXXX"
            maxLines: 1
            digitsOnly: true
            keyboardType: "phone"
            radius: W.Units.r(4)
            filled: true
            textHolder: phoneHolder
            inputAction: Qt.EnterKeyNext
            validator: (text) => GeneralValidations.isNotEmpty(text)
            onSubmitted: passwordField.field.forceActiveFocus()
            suffix: CountryFlag {
                objectName: "phoneFlag"
                country: root.auth ? root.auth.selectedCountry : undefined
                onClicked: root.openCountryScreen()
            }
        }

        W.TextWithTextField {
            id: passwordField
            objectName: "passwordField"
            width: root.fieldWidth
            label: "password"
            hint: "*********"
            maxLines: 1
            obscure: !form.showPassword
            radius: W.Units.r(4)
            filled: true
            textHolder: passwordHolder
            inputAction: Qt.EnterKeyGo
            validator: (text) => GeneralValidations.passwordValidator(text)
            onSubmitted: form.submit()
            suffix: EyeToggle {
                objectName: "showPasswordButton"
                shown: form.showPassword
                iconColor: "#8A000000"
                onToggled: form.toggleShowPassword()
            }
        }

        W.CustomTextWidget {
            id: forgotLink
            objectName: "forgotPasswordLink"
            anchors.left: parent.left
            label: "forgotPassword"
            color: AppThemes.primary
            style: "labelSmall"
            activeFocusOnTab: true

            Accessible.role: Accessible.Link
            Accessible.onPressAction: root.forgotPasswordRequested()
            Keys.onReturnPressed: root.forgotPasswordRequested()
            Keys.onSpacePressed: root.forgotPasswordRequested()

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.forgotPasswordRequested()
            }
            FocusRing {
                anchors.margins: -4
                cornerRadius: 4
                visible: forgotLink.activeFocus
            }
        }

        Item { width: 1; height: W.Units.h(10) }

        // Enabled only with both checks passed and no request running; the
        // fill follows the checks alone, so it keeps its colour while busy.
        Rectangle {
            id: loginButton
            objectName: "loginButton"
            anchors.left: parent.left
            width: W.Units.windowWidth * 0.25
            height: W.Units.h(50)
            radius: W.Units.r(4)
            color: form.filled ? AppThemes.primary : "#FFE0E0E0"
            activeFocusOnTab: true

            readonly property bool enabledForClick: form.canLogin

            Accessible.role: Accessible.Button
            Accessible.name: Localization.locale, Localization.tr("login")
            Accessible.onPressAction: form.submit()
            Keys.onReturnPressed: form.submit()
            Keys.onSpacePressed: form.submit()

            W.Loader {
                objectName: "loginLoader"
                anchors.centerIn: parent
                width: Math.min(parent.height * 0.7, 36)
                height: width
                visible: form.loading
            }
            W.CustomTextWidget {
                objectName: "loginText"
                anchors.centerIn: parent
                visible: !form.loading
                label: "login"
                color: "#FFFFFFFF"
                style: "labelSmall"
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: -3
                radius: parent.radius + 3
                color: "transparent"
                border.width: 2
                border.color: AppThemes.secondary
                visible: loginButton.activeFocus
            }
            MouseArea {
                objectName: "loginButtonArea"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: loginButton.enabledForClick ? Qt.PointingHandCursor : Qt.ForbiddenCursor
                onClicked: form.submit()
            }
        }
    }
}

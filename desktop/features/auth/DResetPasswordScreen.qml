// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Lumora
import Lumora.Widgets as W

// The new-password page, opened once a code was entered: the new password
// twice, sent with the code. The server judges the password and the code.
Item {
    id: page
    objectName: "resetPasswordScreen"

    property var routeArgument
    readonly property DResetPasswordController controller: Controllers.dResetPasswordController()
    readonly property var pad: UIConstants.mobileBodyPadding

    TextHolder { id: newHolder }
    TextHolder { id: confirmHolder }

    DResetPasswordState {
        id: passwords
        newPassword: newHolder.text
        confirmPassword: confirmHolder.text
    }

    function submit() {
        newField.validate()
        confirmField.validate()
        passwords.submit()
    }

    Rectangle {
        anchors.fill: parent
        color: AppThemes.scaffoldBackgroundColor
    }

    W.CustomAppBar {
        id: bar
        objectName: "resetPasswordAppBar"
        anchors.top: parent.top
        width: parent.width
        title: "resetPassword"
        centerTitle: false
    }

    Flickable {
        id: scroller
        anchors.top: bar.bottom
        anchors.bottom: bottomBar.top
        anchors.left: parent.left
        anchors.right: parent.right
        clip: true
        contentWidth: width
        contentHeight: form.implicitHeight + page.pad.top + page.pad.bottom
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: form
            x: page.pad.left
            y: page.pad.top
            width: scroller.width - page.pad.left - page.pad.right

            W.TextWithTextField {
                id: newField
                objectName: "newPasswordField"
                width: parent.width
                focus: true
                label: "newPassword"
                hint: "newPassword"
                maxLines: 1
                obscure: !passwords.showNewPassword
                filled: true
                fillColor: AppThemes.onSurface
                textHolder: newHolder
                prefixIcon: "qrc:/Lumora/assets/svgs/auth/lock.svg"
                inputAction: Qt.EnterKeyNext
                validator: (text) => GeneralValidations.isNotEmpty(text)
                onSubmitted: confirmField.field.forceActiveFocus()
                suffix: EyeToggle {
                    objectName: "showNewPassword"
                    shown: passwords.showNewPassword
                    onToggled: passwords.showNewPassword = !passwords.showNewPassword
                }
            }

            W.TextWithTextField {
                id: confirmField
                objectName: "confirmPasswordField"
                width: parent.width
                label: "confirmNewPassword"
                hint: "confirmNewPassword"
                maxLines: 1
                obscure: !passwords.showConfirmPassword
                filled: true
                fillColor: AppThemes.onSurface
                textHolder: confirmHolder
                prefixIcon: "qrc:/Lumora/assets/svgs/auth/lock.svg"
                inputAction: Qt.EnterKeyDone
                validator: (text) => GeneralValidations.confirmPasswordValidator(text, newHolder.text)
                onSubmitted: page.submit()
                suffix: EyeToggle {
                    objectName: "showConfirmPassword"
                    shown: passwords.showConfirmPassword
                    onToggled: passwords.showConfirmPassword = !passwords.showConfirmPassword
                }
            }
        }
    }

    Item {
        id: bottomBar
        anchors.bottom: parent.bottom
        width: parent.width
        height: resetButton.height + page.pad.top + page.pad.bottom

        W.CustomButton {
            id: resetButton
            objectName: "resetPasswordButton"
            x: page.pad.left
            y: page.pad.top
            width: parent.width - page.pad.left - page.pad.right
            height: 48
            radius: 10
            color: passwords.isPasswordMatch ? AppThemes.primary : "#FFB4B4B4"
            accessibleName: "resetPassword"
            content: Item {
                implicitWidth: Math.max(caption.implicitWidth, 40)
                implicitHeight: 40
                W.LoadingAnimation {
                    objectName: "resettingAnimation"
                    anchors.centerIn: parent
                    color: "#FFFFFFFF"
                    visible: page.controller && page.controller.isResettingPassword
                }
                W.CustomTextWidget {
                    id: caption
                    anchors.centerIn: parent
                    visible: !(page.controller && page.controller.isResettingPassword)
                    label: "resetPassword"
                    color: AppThemes.onSurface
                    style: "labelSmall"
                }
            }
            onPressed: page.submit()
        }
    }
}

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl as Impl
import Lumora
import Lumora.Widgets as W

// The recovery sheet, rising from the bottom over the sign-in screen: the
// phone entry asks for a code; the code entry takes it, shows the resend
// countdown and offers to send it again. A click outside the panel, the
// "login" button, Escape or an accepted code closes it.
FocusScope {
    id: root
    objectName: "forgotPasswordSheet"

    signal closed()

    readonly property DResetPasswordController controller: Controllers.dResetPasswordController()
    readonly property DAuthController auth: Controllers.dAuthController()
    readonly property bool otpView: controller ? controller.isOtpViewVisible : false
    readonly property real wideWidth: W.Units.windowHeight * 0.8
    property bool closing: false

    focus: true
    anchors.fill: parent

    // fillIdentifier: the number the last code went to.
    TextHolder {
        id: phoneHolder
        Component.onCompleted: text = sheetState.phone
        onTextChanged: sheetState.phone = text
    }

    DForgotPasswordState {
        id: sheetState
        code: otpInput.text
    }

    function close() {
        if (closing)
            return
        closing = true
        sheetState.closed()
        leave.start()
    }

    Connections {
        target: root.controller
        function onCloseSheetRequested() { root.close() }
    }

    Keys.onEscapePressed: close()
    onOtpViewChanged: otpView ? otpInput.forceActiveFocus() : phoneField.forceActiveFocus()

    // The dimmed window behind the sheet; a click on it closes the sheet.
    Rectangle {
        id: scrim
        objectName: "sheetScrim"
        anchors.fill: parent
        color: "#8A000000"
        opacity: 0
        MouseArea {
            anchors.fill: parent
            onClicked: root.close()
        }
    }

    Rectangle {
        id: panel
        objectName: "sheetPanel"
        width: parent.width
        height: Math.min(parent.height, body.implicitHeight + W.Units.h(10) * 2 + 24)
        // 0 hidden below the window, 1 risen.
        property real shown: 0
        y: parent.height - height * shown
        radius: 16
        color: AppThemes.scaffoldBackgroundColor

        // Square lower corners.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
        // Presses inside only take the focus from the fields.
        MouseArea {
            anchors.fill: parent
            onPressed: (mouse) => { root.forceActiveFocus(); mouse.accepted = false }
        }
        // The drag handle of a sheet.
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 10
            width: 36
            height: 4
            radius: 2
            color: "#33000000"
        }

        Flickable {
            id: scroller
            anchors.fill: parent
            anchors.topMargin: 24 + W.Units.h(10)
            anchors.bottomMargin: W.Units.h(10)
            anchors.leftMargin: W.Units.w(16)
            anchors.rightMargin: W.Units.w(16)
            clip: true
            contentWidth: width
            contentHeight: body.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: body
                width: scroller.width

                // Heading.
                Column {
                    objectName: "phoneHeading"
                    visible: !root.otpView
                    width: parent.width
                    W.CustomTextWidget {
                        width: parent.width
                        label: "forgotPasswordMessage"
                        maxLines: 2
                        style: "labelSmall"
                    }
                    W.CustomTextWidget {
                        width: parent.width
                        label: "forgotPasswordResetMessage"
                        maxLines: 5
                        style: "labelSmall"
                    }
                }
                Column {
                    objectName: "codeHeading"
                    visible: root.otpView
                    width: parent.width
                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: W.Units.w(30)
                        height: width
                        sourceSize.width: width
                        sourceSize.height: height
                        source: "qrc:/Lumora/assets/svgs/lock.svg"
                    }
                    Item { width: 1; height: W.Units.h(32) }
                    W.CustomTextWidget {
                        width: parent.width
                        label: "checkCode"
                        maxLines: 2
                        textAlign: "center"
                        style: "labelSmall"
                    }
                    Item { width: 1; height: W.Units.h(12) }
                    W.CustomTextWidget {
                        width: parent.width
                        label: "pleaseEnterOtp"
                        maxLines: 2
                        textAlign: "center"
                        style: "labelSmall"
                    }
                }

                Item { width: 1; height: W.Units.h(32) }

                // The form.
                W.CustomFormField {
                    id: phoneField
                    objectName: "sheetPhoneField"
                    visible: !root.otpView
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, root.wideWidth)
                    focus: !root.otpView
                    hint: "07XXXXXXX"
                    maxLines: 1
                    digitsOnly: true
                    keyboardType: "phone"
                    radius: W.Units.r(4)
                    hPadding: 8
                    textHolder: phoneHolder
                    validator: (text) => GeneralValidations.isNotEmpty(text)
                    onSubmitted: root.sendCode()
                    suffix: CountryFlag {
                        objectName: "sheetFlag"
                        country: root.auth ? root.auth.selectedCountry : undefined
                        onClicked: Navigator.pushPage(Pages.CountrySelection)
                    }
                }
                Column {
                    visible: root.otpView
                    width: parent.width
                    OtpCodeInput {
                        id: otpInput
                        objectName: "otpCodeInput"
                        anchors.horizontalCenter: parent.horizontalCenter
                        length: 5
                    }
                    Item { width: 1; height: W.Units.h(16) }
                    W.CustomRichText {
                        objectName: "resendLine"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: sheetState.showResendLine
                        onTap: sheetState.resend()
                    }
                    W.CustomTextWidget {
                        objectName: "countdownText"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: !sheetState.showResendLine
                        label: Localization.locale, Localization.tr("resendCodeIn") + " "
                                                    + (root.controller ? root.controller.countdown : "")
                        style: "labelSmall"
                    }
                }

                Item { width: 1; height: W.Units.h(60) }

                // The main button: grey until the entry is complete, never disabled.
                W.CustomButton {
                    id: mainButton
                    objectName: "sheetMainButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: root.otpView ? parent.width : Math.min(parent.width, root.wideWidth)
                    height: 48
                    radius: 10
                    color: (root.otpView ? sheetState.isOtpComplete : sheetState.isPhoneValid)
                           ? AppThemes.primary : "#FFB4B4B4"
                    accessibleName: root.otpView ? "check" : "resetPassword"
                    content: Item {
                        implicitWidth: Math.max(caption.implicitWidth, 36)
                        implicitHeight: 36
                        W.Loader {
                            objectName: "sendingLoader"
                            anchors.fill: parent
                            visible: !root.otpView && root.controller && root.controller.isSendingOtp
                        }
                        W.LoadingAnimation {
                            objectName: "verifyingAnimation"
                            anchors.centerIn: parent
                            color: "#FFFFFFFF"
                            visible: root.otpView && root.controller && root.controller.isVerifyingOtp
                        }
                        W.CustomTextWidget {
                            id: caption
                            objectName: "mainButtonText"
                            anchors.centerIn: parent
                            visible: root.otpView ? !(root.controller && root.controller.isVerifyingOtp)
                                                  : !(root.controller && root.controller.isSendingOtp)
                            label: root.otpView ? "check" : "resetPassword"
                            color: AppThemes.onSurface
                            style: "labelSmall"
                        }
                    }
                    onPressed: root.otpView ? sheetState.submitCode() : root.sendCode()
                }

                Item { width: 1; height: W.Units.h(10) }

                W.CustomButton {
                    objectName: "sheetLoginButton"
                    // Centred in the phone entry; at the start of the line in the code entry.
                    x: !root.otpView ? (parent.width - width) / 2
                                     : Localization.rightToLeft ? parent.width - width : 0
                    width: Math.min(parent.width, root.wideWidth)
                    height: 48
                    radius: 10
                    color: AppThemes.onSurface
                    borderColor: AppThemes.primary
                    accessibleName: "login"
                    content: W.CustomTextWidget {
                        label: "login"
                        color: AppThemes.primary
                        style: "labelSmall"
                    }
                    onPressed: root.close()
                }
            }
        }
    }

    function sendCode() {
        // Shows the field's error when it is empty.
        phoneField.validate()
        sheetState.submitPhone()
    }

    // Rises from the bottom; sinks back when closed.
    ParallelAnimation {
        id: enter
        running: true
        NumberAnimation { target: panel; property: "shown"; from: 0; to: 1; duration: 250; easing.type: Easing.OutCubic }
        NumberAnimation { target: scrim; property: "opacity"; from: 0; to: 1; duration: 250 }
    }
    SequentialAnimation {
        id: leave
        ParallelAnimation {
            NumberAnimation { target: panel; property: "shown"; to: 0; duration: 200; easing.type: Easing.InCubic }
            NumberAnimation { target: scrim; property: "opacity"; to: 0; duration: 200 }
        }
        ScriptAction { script: root.closed() }
    }
}

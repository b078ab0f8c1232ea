// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

class DResetPasswordController;

// What the recovery sheet keeps while it is open: the phone number (filled
// with the number the last code went to) and the typed code, with their
// checks, and the actions of its buttons.
class DForgotPasswordState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY phoneChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(bool isPhoneValid READ isPhoneValid NOTIFY isPhoneValidChanged)
    Q_PROPERTY(bool isOtpComplete READ isOtpComplete NOTIFY isOtpCompleteChanged)
    // The resend line instead of the countdown text: no wait runs, or it
    // is in its first or last second (countdown above 59 or below 1).
    Q_PROPERTY(bool showResendLine READ showResendLine NOTIFY countdownChanged)
public:
    static constexpr int otpLength = 5;

    // Looks up DResetPasswordController; fills the phone with its
    // lastIdentifier (fillIdentifier).
    explicit DForgotPasswordState(QObject *parent = nullptr);

    QString phone() const { return m_phone; }
    void setPhone(const QString &phone);
    QString code() const { return m_code; }
    void setCode(const QString &code);
    bool isPhoneValid() const { return m_isPhoneValid; }
    bool isOtpComplete() const { return m_isOtpComplete; }
    bool showResendLine() const;

    // The main button of the phone entry: false when the phone fails its
    // check (the field then shows its error), else asks for a code.
    Q_INVOKABLE bool submitPhone();
    // The main button of the code entry: accepts a complete code, else
    // nothing.
    Q_INVOKABLE bool submitCode();
    // The "resend" part of the resend line.
    Q_INVOKABLE void resend();
    // The sheet closed, whatever closed it.
    Q_INVOKABLE void closed();

signals:
    void phoneChanged();
    void codeChanged();
    void isPhoneValidChanged();
    void isOtpCompleteChanged();
    void countdownChanged();

private:
    void _validatePhone();
    void _validateOtp();

    QPointer<DResetPasswordController> m_controller;
    QString m_phone;
    QString m_code;
    bool m_isPhoneValid = false;
    bool m_isOtpComplete = false;
};

} // namespace lumora

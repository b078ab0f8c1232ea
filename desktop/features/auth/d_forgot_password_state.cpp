// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/auth/d_forgot_password_state.h"

#include "core/service_registry.h"
#include "core/validators/general_validations.h"
#include "desktop/features/auth/d_reset_password_controller.h"

namespace lumora {

// Holds the recovery sheet's two texts and passes them to DResetPasswordController, which also
// supplies the countdown. Each setter stores its text, signals it and then runs its check, which
// signals only when the outcome flips. The controller must exist when this object is built, since
// the constructor reads it at once; later calls test the pointer because it may be gone by then.
DForgotPasswordState::DForgotPasswordState(QObject *parent)
    : QObject(parent), m_controller(ServiceRegistry::instance().find<DResetPasswordController>())
{
    connect(m_controller, &DResetPasswordController::countdownChanged, this,
            &DForgotPasswordState::countdownChanged);
    // fillIdentifier: a reopened sheet shows the number the last code went to.
    m_phone = m_controller->lastIdentifierText();
    _validatePhone();
}

void DForgotPasswordState::setPhone(const QString &phone)
{
    if (phone == m_phone)
        return;
    m_phone = phone;
    emit phoneChanged();
    _validatePhone();
}

void DForgotPasswordState::setCode(const QString &code)
{
    if (code == m_code)
        return;
    m_code = code;
    emit codeChanged();
    _validateOtp();
}

bool DForgotPasswordState::showResendLine() const
{
    const int countdown = m_controller ? m_controller->countdown() : DResetPasswordController::countdownStart;
    // True at 60 or more and at 0 or less, so the countdown text has 59 down to 1.
    return countdown > 59 || countdown < 1;
}

void DForgotPasswordState::_validatePhone()
{
    // Read against its name: isNotEmpty() gives a true value when the phone fails the check, so
    // valid is its negation. submitPhone() reads it the same way.
    const bool valid = !GeneralValidations::isNotEmpty(m_phone);
    if (valid == m_isPhoneValid)
        return;
    m_isPhoneValid = valid;
    emit isPhoneValidChanged();
}

void DForgotPasswordState::_validateOtp()
{
    // Only the length counts: five characters are complete, four or six are not.
    const bool complete = m_code.size() == otpLength;
    if (complete == m_isOtpComplete)
        return;
    m_isOtpComplete = complete;
    emit isOtpCompleteChanged();
}

bool DForgotPasswordState::submitPhone()
{
    if (GeneralValidations::isNotEmpty(m_phone) || !m_controller)
        return false;
    m_controller->sendOtp(m_phone);
    return true;
}

bool DForgotPasswordState::submitCode()
{
    if (!m_isOtpComplete || !m_controller)
        return false;
    m_controller->verifyOtp(m_code);
    return true;
}

void DForgotPasswordState::resend()
{
    if (m_controller)
        m_controller->sendOtp(m_phone, true);
}

void DForgotPasswordState::closed()
{
    if (m_controller)
        m_controller->disableOtpView();
}

} // namespace lumora

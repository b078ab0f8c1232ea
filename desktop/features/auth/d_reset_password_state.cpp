// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/auth/d_reset_password_state.h"

#include "core/service_registry.h"
#include "core/validators/general_validations.h"
#include "desktop/features/auth/d_reset_password_controller.h"

namespace lumora {

// Holds the text of the new-password form and passes it on. The setters store and signal real
// changes, a new confirmation also refreshes the match flag, and submit() runs its own validators
// instead of reading that flag before it calls DResetPasswordController.
DResetPasswordState::DResetPasswordState(QObject *parent)
    : QObject(parent), m_controller(ServiceRegistry::instance().find<DResetPasswordController>())
{
}

void DResetPasswordState::setNewPassword(const QString &text)
{
    if (text == m_newPassword)
        return;
    m_newPassword = text;
    emit newPasswordChanged();
}

void DResetPasswordState::setConfirmPassword(const QString &text)
{
    if (text == m_confirmPassword)
        return;
    m_confirmPassword = text;
    emit confirmPasswordChanged();
    _validatePasswords();
}

void DResetPasswordState::setShowNewPassword(bool show)
{
    if (show == m_showNew)
        return;
    m_showNew = show;
    emit showChanged();
}

void DResetPasswordState::setShowConfirmPassword(bool show)
{
    if (show == m_showConfirm)
        return;
    m_showConfirm = show;
    emit showChanged();
}

void DResetPasswordState::_validatePasswords()
{
    const bool match = m_newPassword == m_confirmPassword;
    if (match == m_isPasswordMatch)
        return;
    m_isPasswordMatch = match;
    emit isPasswordMatchChanged();
}

bool DResetPasswordState::submit()
{
    // A truthy result from either validator means refusal. A missing controller refuses as well.
    if (GeneralValidations::isNotEmpty(m_newPassword)
        || GeneralValidations::confirmPasswordValidator(m_confirmPassword, m_newPassword) || !m_controller)
        return false;
    // True means the password was handed over, not that it was changed: the controller awaits the
    // answer, and sends nothing if it has no number.
    m_controller->resetPassword(m_confirmPassword);
    return true;
}

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/auth/d_login_fields_state.h"

#include "core/service_registry.h"
#include "core/validators/general_validations.h"
#include "desktop/features/auth/d_auth_controller.h"

namespace lumora {

// Turns the typed phone and password into the checks behind the sign-in button. The setters store
// and signal a text, then validate both fields together. The busy state stays in DAuthController,
// whose change signal is passed on as canLoginChanged, so the button is looked at again when a
// request starts or ends as well as when validity changes.
DLoginFieldsState::DLoginFieldsState(QObject *parent)
    : QObject(parent), m_auth(ServiceRegistry::instance().find<DAuthController>())
{
    connect(m_auth, &DAuthController::isLoginLoadingChanged, this, &DLoginFieldsState::canLoginChanged);
}

void DLoginFieldsState::setPhone(const QString &phone)
{
    if (phone == m_phone)
        return;
    m_phone = phone;
    emit phoneChanged();
    _validateFields();
}

void DLoginFieldsState::setPassword(const QString &password)
{
    if (password == m_password)
        return;
    m_password = password;
    emit passwordChanged();
    _validateFields();
}

void DLoginFieldsState::setShowPassword(bool show)
{
    if (show == m_showPassword)
        return;
    m_showPassword = show;
    emit showPasswordChanged();
}

bool DLoginFieldsState::loading() const
{
    return m_auth && m_auth->isLoginLoading();
}

void DLoginFieldsState::_validateFields()
{
    // Both validators give a true value for a bad text, hence the negations.
    const bool phoneValid = !GeneralValidations::isNotEmpty(m_phone);
    const bool passwordValid = !GeneralValidations::passwordValidator(m_password);
    // One more letter in an already valid password changes neither outcome, so nothing is
    // signalled.
    if (phoneValid == m_isPhoneValid && passwordValid == m_isPasswordValid)
        return;
    m_isPhoneValid = phoneValid;
    m_isPasswordValid = passwordValid;
    emit validityChanged();
    emit canLoginChanged();
}

bool DLoginFieldsState::submit()
{
    if (!canLogin())
        return false;
    m_auth->login(m_phone, m_password);
    return true;
}

} // namespace lumora

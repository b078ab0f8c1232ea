// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/auth/d_reset_password_controller.h"

#include "core/routes/navigator.h"
#include "core/routes/pages.h"
#include "core/service_registry.h"
#include "core/utils/toast_utils.h"
#include "desktop/features/auth/d_auth_controller.h"
#include "desktop/features/auth/d_auth_remote_datasource.h"

namespace lumora {

// Carries password recovery from a request for a code to the new password. sendOtp() gets a code
// sent and shows its entry, verifyOtp() only stores what was typed and opens the next page, and
// resetPassword() sends number, code and password together. Between these steps the data waits in
// m_lastIdentifier and m_otpCode, so a reset sends nothing until a code request has succeeded. The
// countdown runs beside them on m_ticker. State changes go through setters that signal only when
// the value really differs.
QUrl DResetPasswordController::resetPasswordScreen()
{
    return Pages::url(Pages::ResetPassword);
}

DResetPasswordController::DResetPasswordController(CountdownTicker *ticker, QObject *parent)
    : Controller(parent),
      m_datasource(ServiceRegistry::instance().find<DAuthRemoteDatasource>()),
      m_auth(ServiceRegistry::instance().find<DAuthController>()),
      m_ticker(ticker ? ticker : new QtCountdownTicker)
{
    // Parenting ties the ticker's life to the controller, whether it was passed in or created
    // here, so the plain m_ticker pointer needs no delete.
    m_ticker->setParent(this);
    connect(m_ticker, &CountdownTicker::tick, this, &DResetPasswordController::tick);
}

std::optional<QString> DResetPasswordController::selectedDialCode() const
{
    // Callers choose their own fallback for a missing code: sendOtpAsync() passes an empty string,
    // resetPasswordAsync() passes defaultDialCode.
    if (!m_auth || !m_auth->selectedCountry().dialCode)
        return std::nullopt;
    return m_auth->selectedCountry().dialCode->trimmed();
}

void DResetPasswordController::sendOtp(const QString &identifier, bool resend)
{
    // The coroutine starts at once and runs on after its task is dropped; the outcome shows in the
    // properties and toasts.
    sendOtpAsync(identifier, resend);
}

// The identifier is taken by value because the coroutine may resume after the caller's string is
// gone.
QCoro::Task<> DResetPasswordController::sendOtpAsync(QString identifier, bool resend)
{
    const QString cleaned = identifier.trimmed();
    // Both sides are compared trimmed. Before any successful send this is nullopt, which equals no
    // string, not even an empty one.
    const std::optional<QString> last
        = m_lastIdentifier ? std::optional<QString>(m_lastIdentifier->trimmed()) : std::nullopt;
    // The code already went to this number: show its entry again.
    if (last == cleaned && !resend && !m_isOtpEntered) {
        setIsOtpViewVisible(true);
        co_return;
    }
    // Once a code was entered, no further code is asked for.
    if (m_isOtpEntered) {
        // This also applies to a resend and to a different number.
        Navigator::instance().pushPage(resetPasswordScreen());
        co_return;
    }
    // The controller can be destroyed while the request is awaited, so no member may be touched
    // after co_await until self has been checked.
    QPointer<DResetPasswordController> self(this);
    QPointer<DAuthRemoteDatasource> datasource = m_datasource;
    if (!datasource)
        co_return;
    // The countdown starts with the request, not with its answer, so network time counts towards
    // the 60 seconds.
    _startTimer();
    setIsSendingOtp(true);
    const Result<Unit> result = co_await datasource->sendOtp(cleaned, selectedDialCode().value_or(QString()));
    if (!self)
        co_return;
    setIsSendingOtp(false);
    if (result.isSuccess()) {
        // Stored only on success: after a failed send, the same number is requested again instead
        // of just showing the code entry.
        setLastIdentifier(cleaned);
        setIsOtpViewVisible(true);
    } else {
        ToastUtils::showError(result.failure().message);
    }
}

void DResetPasswordController::verifyOtp(const QString &code)
{
    setOtpCode(code.trimmed());
    setIsVerifyingOtp(true);
    // Set before the page opens, along with the code; from now on sendOtpAsync() goes straight to
    // that page.
    setIsOtpEntered(true);
    emit closeSheetRequested();
    Navigator::instance().pushPage(resetPasswordScreen());
    setIsVerifyingOtp(false);
}

void DResetPasswordController::resetPassword(const QString &password)
{
    resetPasswordAsync(password);
}

QCoro::Task<> DResetPasswordController::resetPasswordAsync(QString password)
{
    QPointer<DResetPasswordController> self(this);
    setIsResettingPassword(true);
    QPointer<DAuthRemoteDatasource> datasource = m_datasource;
    // Without a number or a data source nothing is sent, and control falls through to lower the
    // busy flag.
    if (m_lastIdentifier && datasource) {
        const bool changed = co_await datasource->resetMobilePassword(
            selectedDialCode().value_or(QString::fromLatin1(defaultDialCode)), m_lastIdentifier->trimmed(),
            m_otpCode.value_or(QString()), password);
        if (!self)
            co_return;
        if (changed) {
            Navigator::instance().back();
            ToastUtils::showSuccess(QStringLiteral("passwordResetSuccess"));
        }
    }
    setIsResettingPassword(false);
}

void DResetPasswordController::disableOtpView()
{
    setIsOtpViewVisible(false);
}

void DResetPasswordController::_startTimer()
{
    m_ticker->stop();
    setCountdown(countdownStart);
    m_ticker->start(tickMs);
}

void DResetPasswordController::_stopTimer()
{
    m_ticker->stop();
    setCountdown(countdownStart);
}

void DResetPasswordController::tick()
{
    // From 60, the 60th tick reaches 0 and the 61st stops the ticker and puts 60 back, so 0 stays
    // visible for one tick.
    if (m_countdown < 1)
        _stopTimer();
    else
        setCountdown(m_countdown - 1);
}

void DResetPasswordController::onClose()
{
    // Unlike _stopTimer(), this leaves the countdown value where it was.
    m_ticker->stop();
}

void DResetPasswordController::setCountdown(int value)
{
    if (value == m_countdown)
        return;
    m_countdown = value;
    emit countdownChanged();
}

void DResetPasswordController::setIsSendingOtp(bool value)
{
    if (value == m_isSendingOtp)
        return;
    m_isSendingOtp = value;
    emit isSendingOtpChanged();
}

void DResetPasswordController::setIsResettingPassword(bool value)
{
    if (value == m_isResettingPassword)
        return;
    m_isResettingPassword = value;
    emit isResettingPasswordChanged();
}

void DResetPasswordController::setLastIdentifier(const std::optional<QString> &value)
{
    if (value == m_lastIdentifier)
        return;
    m_lastIdentifier = value;
    emit lastIdentifierChanged();
}

void DResetPasswordController::setIsOtpViewVisible(bool value)
{
    if (value == m_isOtpViewVisible)
        return;
    m_isOtpViewVisible = value;
    emit isOtpViewVisibleChanged();
}

void DResetPasswordController::setIsOtpEntered(bool value)
{
    if (value == m_isOtpEntered)
        return;
    m_isOtpEntered = value;
    emit isOtpEnteredChanged();
}

void DResetPasswordController::setOtpCode(const std::optional<QString> &value)
{
    if (value == m_otpCode)
        return;
    m_otpCode = value;
    emit otpCodeChanged();
}

void DResetPasswordController::setIsVerifyingOtp(bool value)
{
    if (value == m_isVerifyingOtp)
        return;
    m_isVerifyingOtp = value;
    emit isVerifyingOtpChanged();
}

} // namespace lumora

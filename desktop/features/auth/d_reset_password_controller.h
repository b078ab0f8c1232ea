// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/controller.h"
#include "desktop/features/auth/countdown_ticker.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <optional>
#include <qcoro/qcorotask.h>
#include <QtQml/qqmlregistration.h>

namespace lumora {

class DAuthController;
class DAuthRemoteDatasource;

// The state of password recovery, shared by the recovery sheet and the
// new-password page: the resend countdown, the busy flags, the number the
// last code went to and the code the student typed. The client never checks
// the code; the server does when the new password arrives.
class DResetPasswordController : public lumora::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Found in the ServiceRegistry")
    Q_PROPERTY(int countdown READ countdown NOTIFY countdownChanged)
    Q_PROPERTY(bool isSendingOtp READ isSendingOtp NOTIFY isSendingOtpChanged)
    Q_PROPERTY(bool isResettingPassword READ isResettingPassword NOTIFY isResettingPasswordChanged)
    // Empty when no code was sent yet.
    Q_PROPERTY(QString lastIdentifier READ lastIdentifierText NOTIFY lastIdentifierChanged)
    Q_PROPERTY(bool isOtpViewVisible READ isOtpViewVisible NOTIFY isOtpViewVisibleChanged)
    Q_PROPERTY(bool isOtpEntered READ isOtpEntered NOTIFY isOtpEnteredChanged)
    Q_PROPERTY(QString otpCode READ otpCodeText NOTIFY otpCodeChanged)
    Q_PROPERTY(bool isVerifyingOtp READ isVerifyingOtp NOTIFY isVerifyingOtpChanged)
public:
    static constexpr int countdownStart = 60;
    static constexpr int tickMs = 1000;
    static constexpr const char *defaultDialCode = "962";
    static QUrl resetPasswordScreen();

    // Looks up DAuthRemoteDatasource and DAuthController. `ticker` drives
    // the countdown (a 1-second QTimer when none is given); the controller
    // takes it over.
    explicit DResetPasswordController(CountdownTicker *ticker = nullptr, QObject *parent = nullptr);

    int countdown() const { return m_countdown; }
    bool isSendingOtp() const { return m_isSendingOtp; }
    bool isResettingPassword() const { return m_isResettingPassword; }
    const std::optional<QString> &lastIdentifier() const { return m_lastIdentifier; }
    QString lastIdentifierText() const { return m_lastIdentifier.value_or(QString()); }
    bool isOtpViewVisible() const { return m_isOtpViewVisible; }
    bool isOtpEntered() const { return m_isOtpEntered; }
    const std::optional<QString> &otpCode() const { return m_otpCode; }
    QString otpCodeText() const { return m_otpCode.value_or(QString()); }
    bool isVerifyingOtp() const { return m_isVerifyingOtp; }
    bool isTimerRunning() const { return m_ticker->isActive(); }

    // Asks for a code for `identifier`, unless it already went to that
    // number (then the code entry shows again) or a code was entered
    // already (then the new-password page opens).
    Q_INVOKABLE void sendOtp(const QString &identifier, bool resend = false);
    QCoro::Task<> sendOtpAsync(QString identifier, bool resend = false);
    // Keeps the typed code, closes the recovery sheet and opens the
    // new-password page. No request: the server checks the code later.
    Q_INVOKABLE void verifyOtp(const QString &code);
    // Sends the new password with the code; on success closes the page and
    // shows the success toast.
    Q_INVOKABLE void resetPassword(const QString &password);
    QCoro::Task<> resetPasswordAsync(QString password);
    Q_INVOKABLE void disableOtpView();

    void _startTimer();
    void _stopTimer();

    void onClose() override;

signals:
    // The recovery sheet closes itself when this is emitted.
    void closeSheetRequested();

    void countdownChanged();
    void isSendingOtpChanged();
    void isResettingPasswordChanged();
    void lastIdentifierChanged();
    void isOtpViewVisibleChanged();
    void isOtpEnteredChanged();
    void otpCodeChanged();
    void isVerifyingOtpChanged();

private:
    void tick();
    void setCountdown(int value);
    void setIsSendingOtp(bool value);
    void setIsResettingPassword(bool value);
    void setLastIdentifier(const std::optional<QString> &value);
    void setIsOtpViewVisible(bool value);
    void setIsOtpEntered(bool value);
    void setOtpCode(const std::optional<QString> &value);
    void setIsVerifyingOtp(bool value);
    // The dial code of the chosen country, trimmed; none when it has none.
    std::optional<QString> selectedDialCode() const;

    QPointer<DAuthRemoteDatasource> m_datasource;
    QPointer<DAuthController> m_auth;
    CountdownTicker *m_ticker;
    int m_countdown = countdownStart;
    bool m_isSendingOtp = false;
    bool m_isResettingPassword = false;
    std::optional<QString> m_lastIdentifier;
    bool m_isOtpViewVisible = false;
    bool m_isOtpEntered = false;
    std::optional<QString> m_otpCode;
    bool m_isVerifyingOtp = false;
};

} // namespace lumora

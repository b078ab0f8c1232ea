// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

class DResetPasswordController;

// What the new-password page keeps while it is open: the new password, its
// confirmation, whether each is shown, and whether they match.
class DResetPasswordState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY newPasswordChanged)
    Q_PROPERTY(QString confirmPassword READ confirmPassword WRITE setConfirmPassword NOTIFY confirmPasswordChanged)
    Q_PROPERTY(bool showNewPassword READ showNewPassword WRITE setShowNewPassword NOTIFY showChanged)
    Q_PROPERTY(bool showConfirmPassword READ showConfirmPassword WRITE setShowConfirmPassword NOTIFY showChanged)
    Q_PROPERTY(bool isPasswordMatch READ isPasswordMatch NOTIFY isPasswordMatchChanged)
public:
    // Looks up DResetPasswordController.
    explicit DResetPasswordState(QObject *parent = nullptr);

    QString newPassword() const { return m_newPassword; }
    void setNewPassword(const QString &text);
    QString confirmPassword() const { return m_confirmPassword; }
    void setConfirmPassword(const QString &text);
    bool showNewPassword() const { return m_showNew; }
    void setShowNewPassword(bool show);
    bool showConfirmPassword() const { return m_showConfirm; }
    void setShowConfirmPassword(bool show);
    bool isPasswordMatch() const { return m_isPasswordMatch; }

    // The bottom button: sends the confirmation as typed when both fields
    // pass their checks; false (nothing sent) otherwise.
    Q_INVOKABLE bool submit();

signals:
    void newPasswordChanged();
    void confirmPasswordChanged();
    void showChanged();
    void isPasswordMatchChanged();

private:
    // Only a change of the confirmation recomputes the match.
    void _validatePasswords();

    QPointer<DResetPasswordController> m_controller;
    QString m_newPassword;
    QString m_confirmPassword;
    bool m_showNew = false;
    bool m_showConfirm = false;
    bool m_isPasswordMatch = false;
};

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

class DAuthController;

// What the sign-in form keeps while it is shown, and its rules: the two
// checks recomputed on every change of either text, and the button that
// follows them and the busy flag of DAuthController.
class DLoginFieldsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY phoneChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool showPassword READ showPassword WRITE setShowPassword NOTIFY showPasswordChanged)
    Q_PROPERTY(bool isPhoneValid READ isPhoneValid NOTIFY validityChanged)
    Q_PROPERTY(bool isPasswordValid READ isPasswordValid NOTIFY validityChanged)
    // Both checks pass: the button takes the primary colour (also while a
    // request runs).
    Q_PROPERTY(bool filled READ filled NOTIFY validityChanged)
    Q_PROPERTY(bool canLogin READ canLogin NOTIFY canLoginChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY canLoginChanged)
public:
    // Looks up DAuthController.
    explicit DLoginFieldsState(QObject *parent = nullptr);

    QString phone() const { return m_phone; }
    void setPhone(const QString &phone);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    bool showPassword() const { return m_showPassword; }
    void setShowPassword(bool show);
    Q_INVOKABLE void toggleShowPassword() { setShowPassword(!m_showPassword); }

    bool isPhoneValid() const { return m_isPhoneValid; }
    bool isPasswordValid() const { return m_isPasswordValid; }
    bool filled() const { return m_isPhoneValid && m_isPasswordValid; }
    bool loading() const;
    bool canLogin() const { return filled() && !loading(); }

    // A click on the button: signs in when enabled, else nothing (false).
    Q_INVOKABLE bool submit();

signals:
    void phoneChanged();
    void passwordChanged();
    void showPasswordChanged();
    void validityChanged();
    void canLoginChanged();

private:
    void _validateFields();

    QPointer<DAuthController> m_auth;
    QString m_phone;
    QString m_password;
    bool m_showPassword = false;
    bool m_isPhoneValid = false;
    bool m_isPasswordValid = false;
};

} // namespace lumora

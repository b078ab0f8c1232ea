// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "config/country.h"
#include "core/controller.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

namespace lumora {

class CurrentUserController;
class DAuthRemoteDatasource;
class DHomeController;

// The sign-in card to show; sign-in is the only one.
enum class AuthStatus { login = 0 };

// Runs the sign-in and holds what the sign-in screen watches: the busy
// flag and the chosen country (also read by password recovery).
class DAuthController : public lumora::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Found in the ServiceRegistry")
    Q_PROPERTY(bool isLoginLoading READ isLoginLoading NOTIFY isLoginLoadingChanged)
    Q_PROPERTY(lumora::Country selectedCountry READ selectedCountry NOTIFY selectedCountryChanged)
    Q_PROPERTY(int authStatus READ authStatus CONSTANT)
public:
    // Looks up DAuthRemoteDatasource, CurrentUserController and
    // DHomeController in the registry.
    explicit DAuthController(QObject *parent = nullptr);

    bool isLoginLoading() const { return m_isLoginLoading; }
    const Country &selectedCountry() const { return m_selectedCountry; }
    int authStatus() const { return int(AuthStatus::login); }

    // Signs in; the outcome shows as the busy flag, a toast or the shell.
    Q_INVOKABLE void login(const QString &username, const QString &password);
    QCoro::Task<> loginAsync(QString username, QString password);

    Q_INVOKABLE void updateSelectedCountry(const lumora::Country &country);
    void updateLoginLoading(bool loading);

signals:
    void isLoginLoadingChanged();
    void selectedCountryChanged();

private:
    QPointer<DAuthRemoteDatasource> m_datasource;
    QPointer<CurrentUserController> m_currentUser;
    QPointer<DHomeController> m_home;
    bool m_isLoginLoading = false;
    Country m_selectedCountry;
};

} // namespace lumora

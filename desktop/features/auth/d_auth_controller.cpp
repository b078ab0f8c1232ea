// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/auth/d_auth_controller.h"

#include "config/countries_list.h"
#include "core/routes/desktop_router.h"
#include "core/service_registry.h"
#include "core/utils/toast_utils.h"
#include "desktop/features/auth/d_auth_remote_datasource.h"
#include "desktop/features/home/d_home_controller.h"
#include "features/shared/current_user_controller.h"

namespace lumora {

// Carries a sign-in from the typed texts to the shell: the data source sends them with the chosen
// country's dial code, then success sets the user, starts the home loads and navigates, while a
// failure shows a toast. The countries list must not be empty, since its first entry is the
// starting choice. The collaborators are held by QPointer because they can be deleted while a
// request runs.
DAuthController::DAuthController(QObject *parent)
    : Controller(parent),
      m_datasource(ServiceRegistry::instance().find<DAuthRemoteDatasource>()),
      m_currentUser(ServiceRegistry::instance().find<CurrentUserController>()),
      m_home(ServiceRegistry::instance().find<DHomeController>()),
      m_selectedCountry(countriesList().first())
{
}

void DAuthController::login(const QString &username, const QString &password)
{
    loginAsync(username, password);
}

// Takes its texts by value so that the coroutine keeps its own copies across the co_await; login()
// drops the returned task and the work still goes on.
QCoro::Task<> DAuthController::loginAsync(QString username, QString password)
{
    QPointer<DAuthController> self(this);
    updateLoginLoading(true);
    const QString dialCode = m_selectedCountry.dialCode.value_or(QString());
    QPointer<DAuthRemoteDatasource> datasource = m_datasource;
    if (!datasource)
        co_return;
    const Result<UserModel> result = co_await datasource->login(username, password, dialCode);
    // If the controller was deleted during the request, no member may be touched, so the result is
    // dropped without a toast or navigation.
    if (!self)
        co_return;
    if (result.isFailure()) {
        ToastUtils::showError(result.failure().message);
    } else {
        // The user is set before the navigation, so the shell opens with it in place.
        if (m_currentUser)
            m_currentUser->setDesktopUser(result.value());
        // Both loads run on their own; the shell shows their progress.
        if (m_home) {
            m_home->fetchPurchasedCourses();
            m_home->fetchNotifications();
        }
        Navigator::instance().goTo(RouteNames::nav);
    }
    // Going to the shell released this controller; it is deleted only on
    // the next turn of the event loop.
    if (self)
        updateLoginLoading(false);
}

void DAuthController::updateSelectedCountry(const Country &country)
{
    if (country == m_selectedCountry)
        return;
    m_selectedCountry = country;
    emit selectedCountryChanged();
}

void DAuthController::updateLoginLoading(bool loading)
{
    if (loading == m_isLoginLoading)
        return;
    m_isLoginLoading = loading;
    emit isLoginLoadingChanged();
}

} // namespace lumora

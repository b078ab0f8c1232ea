#include "features/shared/current_user_controller.h"

#include "core/routes/desktop_router.h"
#include "core/service_registry.h"
#include "core/services/hive_services.h"
#include "core/utils/logging.h"
#include "features/shared/shared_remote_datasources.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

namespace lumora {

CurrentUserController::CurrentUserController(QObject *parent)
    : Controller(parent)
    , m_hive(ServiceRegistry::instance().find<HiveServices>())
    , m_datasource(ServiceRegistry::instance().find<SharedRemoteDatasources>())
{
}

QVariantMap CurrentUserController::desktopUserMap() const
{
    if (!m_desktopUser)
        return {};
    const std::string text = boost::json::serialize(m_desktopUser->toJson());
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object().toVariantMap();
}

QString CurrentUserController::fullName() const
{
    return m_desktopUser ? m_desktopUser->fullName.value_or(QString()) : QString();
}

QString CurrentUserController::avatar() const
{
    return m_desktopUser ? m_desktopUser->avatar.value_or(QString()) : QString();
}

QCoro::Task<bool> CurrentUserController::getDesktopUser()
{
    const Result<UserModel> result = co_await m_datasource->getUserDataDesktop();
    if (result.isFailure()) {
        // Why the student lands on sign-in: the failure's text names the
        // status or the field, never the body or the token.
        qCInfo(lcSession).noquote() << "The profile could not be loaded: " + result.failure().message;
        Navigator::instance().goTo(RouteNames::login);
        co_return false;
    }
    setDesktopUser(result.value());
    co_return true;
}

void CurrentUserController::setDesktopUser(const std::optional<UserModel> &user)
{
    if (m_desktopUser == user)
        return;
    m_desktopUser = user;
    emit desktopUserChanged();
}

QCoro::Task<> CurrentUserController::logUserOut()
{
    // Started first: the request takes the token before the store is cleared.
    m_datasource->logout();
    // Memory and file are cleared at once; the credential store's removal
    // is awaited (and the exit waits for it too) so no later start finds it.
    QCoro::Task<> cleared = m_hive->clearPreferences();
    setDesktopUser(std::nullopt);
    Navigator::instance().goTo(RouteNames::login);
    co_await std::move(cleared);
}

void CurrentUserController::signOutRegistered()
{
    auto &registry = ServiceRegistry::instance();
    if (registry.isRegistered<CurrentUserController>())
        registry.find<CurrentUserController>()->logUserOut();
}

} // namespace lumora

#include "desktop/features/home/shell_actions.h"

#include "core/app_config.h"
#include "core/routes/desktop_router.h"
#include "core/routes/navigator.h"
#include "core/service_registry.h"
#include "desktop/features/home/home_data_controller.h"
#include "desktop/features/home/home_remote_datasource.h"
#include "features/shared/current_user_controller.h"
#include "features/shared/shared_remote_datasources.h"

#include <QDesktopServices>
#include <QJSEngine>
#include <QUrl>
#include <QtDebug>

namespace lumora {

ShellActions *ShellActions::create(QQmlEngine *, QJSEngine *)
{
    static ShellActions actions{Token{}};
    QJSEngine::setObjectOwnership(&actions, QJSEngine::CppOwnership);
    return &actions;
}

QUrl ShellActions::pageUrl(const QString &file)
{
    return QUrl(QStringLiteral("qrc:/Lumora/desktop/features/") + file);
}

QString ShellActions::accountName()
{
    auto &registry = ServiceRegistry::instance();
    if (!registry.isRegistered<CurrentUserController>())
        return {};
    const auto &user = registry.find<CurrentUserController>()->desktopUser();
    return user ? user->fullName.value_or(QString()) : QString();
}

void ShellActions::choose(const QString &value)
{
    if (value == QLatin1String("logout"))
        ServiceRegistry::instance().find<CurrentUserController>()->logUserOut();
}

void ShellActions::openCourses()
{
    Navigator::instance().pushPage(pageUrl(QStringLiteral("course/DesktopAllCoursesScreen.qml")));
}

void ShellActions::openFreeCourses()
{
    Navigator::instance().pushPage(pageUrl(QStringLiteral("course/DesktopFreeCoursesScreen.qml")));
}

void ShellActions::openMyCourses()
{
    Navigator::instance().pushPage(pageUrl(QStringLiteral("course/DesktopCourseScreen.qml")));
}

void ShellActions::openCourseVideos(const QVariant &purchase)
{
    Navigator::instance().push(RouteNames::courseVideos, purchase);
}

void ShellActions::openInstructors()
{
    // Registered for the route that is current now, the shell: they stay
    // until it closes, and a later click reuses them.
    auto &registry = ServiceRegistry::instance();
    if (!registry.isRegistered<HomeDataController>()) {
        if (!registry.isRegistered<HomeRemoteDatasource>())
            registry.putIfAbsent(new HomeRemoteDatasource(registry.find<SharedRemoteDatasources>()->connectivity()));
        registry.putIfAbsent(new HomeDataController);
    }
    Navigator::instance().pushPage(pageUrl(QStringLiteral("home/DesktopAllInstructorsScreen.qml")));
}

void ShellActions::openBlogs()
{
    // The blog list and its controller come with the blog feature.
    qInfo().noquote() << "The blog is not available in this build; the news card opens nothing";
}

bool ShellActions::isOpenableLink(const QUrl &link)
{
    const QString scheme = link.scheme().toLower();
    return link.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !link.host().isEmpty();
}

bool ShellActions::openLink(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    if (!isOpenableLink(url)) {
        qInfo().noquote() << "Not opening a link that is not an http or https address";
        return false;
    }
    return QDesktopServices::openUrl(url);
}

QString ShellActions::supportPhone()
{
    return AppConfig::current().supportPhone;
}

QString ShellActions::supportEmail()
{
    return AppConfig::current().supportEmail;
}

} // namespace lumora

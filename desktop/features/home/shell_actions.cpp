// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/home/shell_actions.h"

#include "core/app_config.h"
#include "core/routes/desktop_router.h"
#include "core/routes/navigator.h"
#include "core/routes/pages.h"
#include "core/service_registry.h"
#include "core/utils/logging.h"
#include "desktop/features/home/d_home_controller.h"
#include "desktop/features/home/home_data_controller.h"
#include "desktop/features/home/home_remote_datasource.h"
#include "features/blogs/blog_remote_datasource.h"
#include "features/blogs/blogs_controller.h"
#include "features/courses/notification_view.h"
#include "features/shared/current_user_controller.h"
#include "features/shared/shared_remote_datasources.h"

#include <QDesktopServices>
#include <QJSEngine>
#include <QUrl>
#include <QtDebug>

namespace lumora {

// Gives the views one set of static calls for opening pages, signing out, marking notifications
// read, opening web links and reading contact settings. Nothing is stored here: each call looks up
// what it needs in the service registry, the navigator or the configuration at the moment of the
// click. The page openers end in a push; those for instructors and blogs first register the
// controller their page relies on, and that order matters. The single instance is a function-local
// static, so it is marked as C++ owned; otherwise the QML engine could try to delete an object
// that was never allocated on the heap.
ShellActions *ShellActions::create(QQmlEngine *, QJSEngine *)
{
    static ShellActions actions{Token{}};
    QJSEngine::setObjectOwnership(&actions, QJSEngine::CppOwnership);
    return &actions;
}

QString ShellActions::accountName()
{
    auto &registry = ServiceRegistry::instance();
    // No registered controller, no held user and a user without a name all give the same empty
    // text, so the caller needs no separate case.
    if (!registry.isRegistered<CurrentUserController>())
        return {};
    const auto &user = registry.find<CurrentUserController>()->desktopUser();
    return user ? user->fullName.value_or(QString()) : QString();
}

void ShellActions::choose(const QString &value)
{
    // Values other than "logout" are ignored. Signing out looks the controller up without the
    // check accountName makes, so it must be registered by then.
    if (value == QLatin1String("logout"))
        ServiceRegistry::instance().find<CurrentUserController>()->logUserOut();
}

void ShellActions::openCourses()
{
    Navigator::instance().pushPage(Pages::AllCourses);
}

void ShellActions::openFreeCourses()
{
    Navigator::instance().pushPage(Pages::FreeCourses);
}

void ShellActions::openMyCourses()
{
    Navigator::instance().pushPage(Pages::MyCourses);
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
        // Checked apart from the controller, because the data source may already be registered
        // without it. It goes in before the controller, so that it can be found from the moment
        // the controller is constructed.
        if (!registry.isRegistered<HomeRemoteDatasource>())
            registry.putIfAbsent(new HomeRemoteDatasource(registry.find<SharedRemoteDatasources>()->connectivity()));
        registry.putIfAbsent(new HomeDataController);
    }
    // The push comes last: it changes the current route, and what is registered after it would
    // belong to the instructors page instead of the shell.
    Navigator::instance().pushPage(Pages::Instructors);
}

void ShellActions::openBlogs()
{
    // As for the instructors: kept for the shell's route, reused later.
    auto &registry = ServiceRegistry::instance();
    if (!registry.isRegistered<BlogsController>()) {
        // The same order as for the instructors, but this data source is built without a
        // connectivity service.
        if (!registry.isRegistered<BlogRemoteDatasource>())
            registry.putIfAbsent(new BlogRemoteDatasource);
        registry.putIfAbsent(new BlogsController);
    }
    Navigator::instance().pushPage(Pages::Blog);
}

void ShellActions::openBlogArticle(const QVariant &article)
{
    // The article travels as a named property, "routeArgument", not as a positional argument as in
    // openCourseVideos.
    Navigator::instance().pushPage(Pages::BlogDetails, {{QStringLiteral("routeArgument"), article}});
}

bool ShellActions::markNotificationRead(const QVariant &notification)
{
    // A value of another type would otherwise turn into a default-made entry and be handled as a
    // real notification.
    if (!notification.canConvert<NotificationView>())
        return false;
    const NotificationView entry = notification.value<NotificationView>();
    if (entry.read())
        return false;
    if (!entry.record().id) {
        qCInfo(lcHome).noquote() << "A notification without an id cannot be marked read";
        return false;
    }
    // The id is dereferenced here, which the check above makes valid. True means that the call was
    // made, not that the server has confirmed it.
    ServiceRegistry::instance().find<DHomeController>()->readNotification(QVariant(*entry.record().id));
    return true;
}

bool ShellActions::isOpenableLink(const QUrl &link)
{
    const QString scheme = link.scheme().toLower();
    // All three conditions are needed: "mailto:someone" fails on the scheme, and "https:page" has
    // the right scheme but no host.
    return link.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !link.host().isEmpty();
}

bool ShellActions::openLink(const QString &link)
{
    // Strict parsing makes a malformed address invalid, for example one with a percent sign not
    // followed by two hex digits; the default mode would repair it and open something other than
    // what was written.
    const QUrl url(link, QUrl::StrictMode);
    if (!isOpenableLink(url)) {
        qCInfo(lcHome).noquote() << "Not opening a link that is not an http or https address";
        return false;
    }
    // False can therefore also mean that the system could not open an accepted address.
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

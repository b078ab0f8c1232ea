#include "desktop/features/home/shell_actions.h"

#include "core/app_config.h"
#include "core/routes/desktop_router.h"
#include "core/routes/navigator.h"
#include "core/service_registry.h"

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
    if (!registry.has(QStringLiteral("CurrentUserController")))
        return {};
    return registry.findByName(QStringLiteral("CurrentUserController"))->property("fullName").toString();
}

void ShellActions::choose(const QString &value)
{
    if (value != QLatin1String("logout"))
        return;
    QObject *user = ServiceRegistry::instance().findByName(QStringLiteral("CurrentUserController"));
    QMetaObject::invokeMethod(user, "logUserOut");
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

#include "core/routes/desktop_router.h"

#include "desktop/features/auth/auth_binding_d.h"
#include "desktop/features/course/d_course_bindings.h"

namespace lumora {

static QUrl screen(const char *path)
{
    return QUrl(QStringLiteral("qrc:/Lumora/") + QLatin1String(path));
}

QList<RouteDefinition> DesktopRouter::routes()
{
    return {
        {RouteNames::userState, screen("features/shared/UserState.qml"), {}},
        {RouteNames::login, screen("desktop/features/auth/AuthScreenD.qml"), &AuthBindingD::dependencies},
        {RouteNames::nav, screen("desktop/features/home/DHomeScreen.qml"), {}},
        {RouteNames::courseVideos, screen("desktop/features/course/DCourseVideosListScreen.qml"),
         &DCourseBindings::dependencies},
    };
}

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/routes/desktop_router.h"

#include "core/routes/pages.h"

#include "desktop/features/auth/auth_binding_d.h"
#include "desktop/features/course/d_course_bindings.h"

namespace lumora {

// Builds the table that ties each route name to its screen and to the function declaring its
// registry entries. Routes given {} have no binding, and Navigator::open() skips that step for
// them.
QList<RouteDefinition> DesktopRouter::routes()
{
    return {
        {RouteNames::userState, Pages::url(Pages::UserState), {}},
        {RouteNames::login, Pages::url(Pages::SignIn), &AuthBindingD::dependencies},
        {RouteNames::nav, Pages::url(Pages::Shell), {}},
        {RouteNames::courseVideos, Pages::url(Pages::CourseVideos),
         &DCourseBindings::dependencies},
    };
}

} // namespace lumora

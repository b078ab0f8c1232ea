// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/course/d_course_bindings.h"

#include "desktop/features/course/d_course_remote_datasource.h"
#include "desktop/features/course/d_purchased_course_videos_controller.h"
#include "features/shared/shared_remote_datasources.h"

namespace lumora {

// Registers the course data source and its controller under one route, each with a factory that
// builds it. The data source's factory looks up SharedRemoteDatasources when it runs, so that
// service must be registered by then to supply the Connectivity.
void DCourseBindings::dependencies(ServiceRegistry &registry, ServiceRegistry::RouteKey route)
{
    registry.lazyPut<DCourseRemoteDatasource>(
        [] {
            // The program's one connectivity facility.
            return new DCourseRemoteDatasource(
                ServiceRegistry::instance().find<SharedRemoteDatasources>()->connectivity());
        },
        route);
    registry.lazyPut<DPurchasedCourseVideosController>([] { return new DPurchasedCourseVideosController; }, route);
}

} // namespace lumora

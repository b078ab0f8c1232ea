#pragma once

#include "core/service_registry.h"

namespace lumora {

// Declares the course videos route's data source and controller.
struct DCourseBindings {
    static void dependencies(ServiceRegistry &registry, ServiceRegistry::RouteKey route);
};

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/service_registry.h"

namespace lumora {

// Declares the course videos route's data source and controller.
struct DCourseBindings {
    static void dependencies(ServiceRegistry &registry, ServiceRegistry::RouteKey route);
};

} // namespace lumora

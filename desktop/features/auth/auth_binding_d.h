// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/service_registry.h"

namespace lumora {

// Declares the sign-in route's controllers and data source.
struct AuthBindingD {
    static void dependencies(ServiceRegistry &registry, ServiceRegistry::RouteKey route);
};

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/auth/auth_binding_d.h"

#include "core/services/hive_services.h"
#include "desktop/features/auth/d_auth_controller.h"
#include "desktop/features/auth/d_auth_remote_datasource.h"
#include "desktop/features/auth/d_reset_password_controller.h"
#include "desktop/features/home/d_home_datasource.h"

namespace lumora {

// Registers how to build the sign-in controller, its remote data source and the password recovery
// controller, all under the one route key passed in. The data source's factory looks up
// HiveServices and DHomeDatasource only when it runs, so both must be in the registry by then, and
// DHomeDatasource must not be null because its connectivity is read at once.
void AuthBindingD::dependencies(ServiceRegistry &registry, ServiceRegistry::RouteKey route)
{
    registry.lazyPut<DAuthController>([] { return new DAuthController; }, route);
    registry.lazyPut<DAuthRemoteDatasource>(
        [] {
            auto &r = ServiceRegistry::instance();
            // The program's one connectivity facility, as the permanent
            // data sources hold it.
            return new DAuthRemoteDatasource(r.find<HiveServices>(), r.find<DHomeDatasource>()->connectivity());
        },
        route);
    registry.lazyPut<DResetPasswordController>([] { return new DResetPasswordController; }, route);
}

} // namespace lumora

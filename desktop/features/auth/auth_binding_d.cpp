#include "desktop/features/auth/auth_binding_d.h"

namespace lumora {

void AuthBindingD::dependencies(ServiceRegistry &registry, ServiceRegistry::RouteKey route)
{
    Q_UNUSED(registry);
    Q_UNUSED(route);
}

} // namespace lumora

#include "desktop/features/course/d_course_bindings.h"

namespace lumora {

void DCourseBindings::dependencies(ServiceRegistry &registry, ServiceRegistry::RouteKey route)
{
    Q_UNUSED(registry);
    Q_UNUSED(route);
}

} // namespace lumora

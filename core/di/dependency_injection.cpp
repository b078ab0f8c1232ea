#include "core/di/dependency_injection.h"

#include "core/platform/connectivity.h"
#include "core/service_registry.h"

namespace lumora {

void DependencyInjection::init(Connectivity *connectivity, const QString &documentsDir)
{
    auto &registry = ServiceRegistry::instance();
    Q_UNUSED(registry);
    Q_UNUSED(connectivity);
    Q_UNUSED(documentsDir);
    // 1. HiveServices  2. AppController  3. NetworkController
    // 4. SharedRemoteDatasources  5. CurrentUserController  6. ThemeController
    // 7. SharedCoursesController  8. DNavController  9. DHomeDatasource
    // 10. DHomeController
}

} // namespace lumora

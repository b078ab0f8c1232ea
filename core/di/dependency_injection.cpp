// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/di/dependency_injection.h"

#include "core/network/network_controller.h"
#include "core/platform/connectivity.h"
#include "core/service_registry.h"
#include "core/services/api_response_handler.h"
#include "core/services/credential_store.h"
#include "core/services/hive_services.h"
#include "core/services/offline_queue.h"
#include "core/services/response_cache.h"
#include "core/utils/first_frame_probe.h"
#include "desktop/features/home/d_home_controller.h"
#include "desktop/features/home/d_home_datasource.h"
#include "desktop/features/home/d_nav_controller.h"
#include "features/shared/app_controller.h"
#include "features/shared/current_user_controller.h"
#include "features/shared/shared_courses_controller.h"
#include "features/shared/shared_remote_datasources.h"
#include "features/shared/theme_controller.h"

namespace lumora {

std::shared_ptr<CredentialStore> DependencyInjection::defaultCredentialStore()
{
    if (qEnvironmentVariableIsSet("LUMORA_NO_KEYCHAIN"))
        return nullptr;
    return std::make_shared<KeychainCredentialStore>(QStringLiteral("lumora"));
}

QCoro::Task<> DependencyInjection::init(Connectivity *connectivity, const QString &storeDir,
                                        std::shared_ptr<CredentialStore> credentials, const QString &legacyDir)
{
    auto &registry = ServiceRegistry::instance();

    // In this order: each entry may look up the ones before it, and init
    // hooks start their requests as they are registered.
    // The settings store, open before anyone can read it.
    auto *hive = new HiveServices(storeDir, std::move(credentials), legacyDir);
    hive->open();
    benchMark("settings-open");
    registry.put(hive);
    // The answers kept per account, and the writes that wait for the
    // connection; both follow the session token of the moment.
    auto *cache = new ResponseCache(ResponseCache::defaultRoot(), [hive] { return hive->getToken(); });
    registry.put(cache);
    registry.put(new OfflineQueue(OfflineQueue::defaultDir(), cache));
    // Its init hook starts the review-flag request.
    registry.put(new AppController(connectivity));
    // Its init hook starts connectivity monitoring.
    registry.put(new NetworkController(connectivity));
    registry.put(new SharedRemoteDatasources(connectivity));
    // Looks up HiveServices and SharedRemoteDatasources.
    registry.put(new CurrentUserController);
    ApiResponseHandler::setSignOut(&CurrentUserController::signOutRegistered);
    // Looks up HiveServices; reads the stored theme mode.
    registry.put(new ThemeController);
    // Its ready hook loads the catalogue lists.
    registry.put(new SharedCoursesController);
    // The shell's page, 0 at start.
    registry.put(new DNavController);
    // With the connectivity facility.
    registry.put(new DHomeDatasource(connectivity));
    // Looks up DHomeDatasource; its init hook loads the purchases, then the notifications.
    registry.put(new DHomeController);
    co_return;
}

} // namespace lumora

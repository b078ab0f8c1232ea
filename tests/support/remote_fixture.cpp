// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/remote_fixture.h"

#include "core/app_config.h"
#include "core/network/connection_status.h"
#include "core/routes/desktop_router.h"
#include "core/service_registry.h"
#include "core/services/api_response_handler.h"
#include "core/services/hive_services.h"
#include "core/services/rest_api_service.h"
#include "features/shared/current_user_controller.h"
#include "features/shared/shared_remote_datasources.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <qcoro/qcorotask.h>

namespace lumora::test {

// Prepares the process-wide objects that client code reaches, so a test starts with an empty
// registry and navigator and with a configuration that points at its own fake server. The
// constructor clears leftovers before it sets the configuration and routes; registerStore() then
// adds the store, and registerSession() adds the services that come after it. The destructor
// clears everything again.
void resetAppState()
{
    Navigator::instance().reset();
    ServiceRegistry::instance().reset();
    RestApiService::setFailedTryObserver(nullptr);
    ConnectionStatus::instance().reset();
    // Released controllers are deleted later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

RemoteFixture::RemoteFixture(int requestTimeoutMs)
{
    QStandardPaths::setTestModeEnabled(true);
    resetAppState();
    AppConfig config;
    config.apiBaseUrl = server.url(QStringLiteral("/api/"));
    config.siteUrl = server.url(QStringLiteral("/"));
    config.apiKey = QStringLiteral("test-api-key");
    config.requestTimeoutMs = requestTimeoutMs;
    AppConfig::setCurrent(config);
    Navigator::instance().setRoutes(DesktopRouter::routes());
}

// Runs before the members are destroyed, so the registry is emptied while the server, the
// directory and `connectivity`, whose address the data sources were given, still exist.
RemoteFixture::~RemoteFixture()
{
    resetAppState();
    AppConfig::setCurrent(AppConfig());
}

HiveServices *RemoteFixture::registerStore()
{
    hive = new HiveServices(dir.path(), credentials);
    hive->open();
    // Runs the event loop until the token is known, so the store is registered only after that.
    QCoro::waitFor(hive->whenTokenKnown());
    ServiceRegistry::instance().put(hive);
    return hive;
}

void RemoteFixture::registerSession()
{
    // A store that the test has already registered is kept.
    if (!hive)
        registerStore();
    ServiceRegistry::instance().put(new SharedRemoteDatasources(&connectivity));
    ServiceRegistry::instance().put(new CurrentUserController);
    ApiResponseHandler::setSignOut(&CurrentUserController::signOutRegistered);
}

} // namespace lumora::test

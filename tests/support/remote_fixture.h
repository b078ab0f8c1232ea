// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tests/support/fake_http_server.h"
#include "tests/support/test_doubles.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace lumora {
class HiveServices;
}

namespace lumora::test {

// A client wired to a fake server: its own settings store in a temporary
// directory (credential store in memory), the API base on the fake server,
// a short per-try time-out, the route table, and an empty registry and
// navigator before and after. Error toasts are collected in `toasts`.
class RemoteFixture
{
public:
    explicit RemoteFixture(int requestTimeoutMs = 3000);
    ~RemoteFixture();

    // Opens the store and registers HiveServices (the first entry of the start-up order).
    HiveServices *registerStore();
    // Also SharedRemoteDatasources and CurrentUserController.
    void registerSession();

    QTemporaryDir dir;
    FakeHttpServer server;
    FakeConnectivity connectivity;
    std::shared_ptr<InMemoryCredentialStore> credentials = std::make_shared<InMemoryCredentialStore>();
    HiveServices *hive = nullptr;
    QStringList toasts;
};

// Clears the registry and the navigator (between tests).
void resetAppState();

} // namespace lumora::test

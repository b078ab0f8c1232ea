// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

namespace lumora {

class Connectivity;
class CredentialStore;

struct DependencyInjection {
    // Fills the registry with the entries that live for the whole run, in
    // their fixed order. `storeDir` holds the settings store, which is
    // opened before anything is registered (the credential store answers
    // later; see HiveServices::tokenKnown). `legacyDir`: another folder that
    // may hold the store (see HiveServices).
    static QCoro::Task<> init(Connectivity *connectivity, const QString &storeDir,
                              std::shared_ptr<CredentialStore> credentials = defaultCredentialStore(),
                              const QString &legacyDir = {});

    // The OS credential store, or none when LUMORA_NO_KEYCHAIN is set
    // (demos and end-to-end runs that must not reach the user's keyring).
    static std::shared_ptr<CredentialStore> defaultCredentialStore();
};

} // namespace lumora

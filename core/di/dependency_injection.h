#pragma once

#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

namespace lumora {

class Connectivity;
class CredentialStore;

struct DependencyInjection {
    // Fills the registry with the entries that live for the whole run, in
    // their fixed order. `documentsDir` holds the settings store, which is
    // opened (session token loaded) before anything is registered.
    static QCoro::Task<> init(Connectivity *connectivity, const QString &documentsDir,
                              std::shared_ptr<CredentialStore> credentials = defaultCredentialStore());

    // The OS credential store, or none when LUMORA_NO_KEYCHAIN is set
    // (demos and end-to-end runs that must not reach the user's keyring).
    static std::shared_ptr<CredentialStore> defaultCredentialStore();
};

} // namespace lumora

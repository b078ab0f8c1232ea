#pragma once

#include <QString>

namespace lumora {

class Connectivity;

struct DependencyInjection {
    // Fills the registry with the entries that live for the whole run, in
    // their fixed order. `documentsDir` holds the settings store.
    static void init(Connectivity *connectivity, const QString &documentsDir);
};

} // namespace lumora

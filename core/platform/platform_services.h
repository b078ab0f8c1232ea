#pragma once

#include "core/platform/connectivity.h"
#include "core/platform/deep_link_source.h"
#include "core/platform/keep_awake.h"

namespace lumora {

// The native services the host hands to the core. Each has a Linux
// implementation in host/ and a double in tests/support.
struct PlatformServices {
    KeepAwake *keepAwake = nullptr;
    DeepLinkSource *deepLinks = nullptr;
    Connectivity *connectivity = nullptr;
};

} // namespace lumora

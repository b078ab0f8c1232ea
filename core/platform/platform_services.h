// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/platform/connectivity.h"
#include "core/platform/deep_link_source.h"
#include "core/platform/keep_awake.h"
#include "core/platform/media_playback.h"

namespace lumora {

// The native services the host hands to the core. Each has a Linux
// implementation in host/ and a double in tests/support.
struct PlatformServices {
    KeepAwake *keepAwake = nullptr;
    DeepLinkSource *deepLinks = nullptr;
    Connectivity *connectivity = nullptr;
    // None: start-up checks the player's libraries in its own process.
    MediaCheck *mediaCheck = nullptr;
};

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/media_playback.h"

#include <QLibrary>

namespace lumora {

bool probeMediaPlayback(QString *error)
{
    // The core does not link libmpv: its dependencies would stay mapped for
    // the whole run. Loading it here proves that it and every library it
    // needs are present; it is unmapped again until the first lesson plays.
    // No handle is made: mpv's start-up leaves threads and hooks behind in
    // its libraries, which then cannot be unloaded safely.
    QLibrary library(QStringLiteral("mpv"), 2);
    if (!library.load()) {
        *error = library.errorString();
        return false;
    }
    using ApiVersion = unsigned long (*)();
    const auto apiVersion = reinterpret_cast<ApiVersion>(library.resolve("mpv_client_api_version"));
    bool ok = apiVersion && library.resolve("mpv_render_context_create");
    if (!ok)
        *error = QStringLiteral("libmpv lacks its client or render API");
    // The player is built against client API 2.x.
    else if (const unsigned long version = apiVersion(); version >> 16 != 2) {
        *error = QStringLiteral("libmpv client API %1.%2, 2.x needed").arg(version >> 16).arg(version & 0xffff);
        ok = false;
    }
    library.unload();
    return ok;
}

} // namespace lumora

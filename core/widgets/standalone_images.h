// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QQmlEngine;

namespace lumora {

// Pictures of the application's resources drawn from a texture of their
// own instead of a place in the renderer's shared atlas:
// "image://lumora-standalone/assets/images/app_logo.png".
//
// The first picture packed into the atlas makes the renderer create the
// whole atlas (2048 x 1024). Under a software renderer that alone costs the
// start gate's first frame about 40 ms, to draw one logo; the atlas is made
// later, for pages whose many small pictures it batches.
class StandaloneImages
{
public:
    static inline const QString providerId = QStringLiteral("lumora-standalone");

    // The resource a picture's id names, or an empty string when the id
    // leads outside the application's resources.
    static QString resourcePath(const QString &id);

    static void install(QQmlEngine &engine);

    // Starts decoding the picture `id` on a worker thread, ready for the
    // texture it is first asked for: start-up draws the logo after building
    // the window and the root, and the second core is idle until then.
    static void preload(const QString &id);
};

} // namespace lumora

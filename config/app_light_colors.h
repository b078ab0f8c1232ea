// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>

namespace lumora {

// The two brand colours of the light theme; everything else derives from the
// colour scheme in AppThemes.
struct AppLightColors {
    static inline const QColor primaryColor = QColor::fromRgba(0xFF762D51);
    static inline const QColor secondaryColor = QColor::fromRgba(0xFF191552);
};

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/routes/navigator.h"

namespace lumora {

namespace RouteNames {
inline const QString userState = QStringLiteral("/");
inline const QString login = QStringLiteral("/dektop-login");
inline const QString nav = QStringLiteral("/dektop-nav");
inline const QString courseVideos = QStringLiteral("/dektop-course-videos");
}

struct DesktopRouter {
    // The route table, in its fixed order.
    static QList<RouteDefinition> routes();
};

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/shared/theme_controller.h"

#include "core/service_registry.h"
#include "core/services/hive_services.h"
#include "core/utils/logging.h"

#include <QtDebug>

namespace lumora {

ThemeController::ThemeController(QObject *parent)
    : Controller(parent), m_hive(ServiceRegistry::instance().find<HiveServices>())
{
}

void ThemeController::onInit()
{
    std::optional<bool> dark;
    try {
        dark = m_hive->getThemeMode();
    } catch (const HiveTypeError &e) {
        // A malformed value must not stop start-up; light is the default.
        qCInfo(lcUi).noquote() << "Ignoring the stored theme mode:" << e.what();
    }
    if (dark)
        setThemeMode(*dark ? ThemeMode::dark : ThemeMode::light);
}

void ThemeController::setThemeMode(ThemeMode mode)
{
    if (m_themeMode == mode)
        return;
    m_themeMode = mode;
    emit themeModeChanged();
}

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/responsive.h"

#include "core/utils/design_units.h"

namespace lumora {

// Answers the tablet question from the window width that DesignUnits holds, and passes on its
// change signal so that QML bindings read isTablet again.
bool Responsive::isTablet()
{
    return isTablet(DesignUnits::instance().windowWidth());
}

ResponsiveQml::ResponsiveQml(QObject *parent) : QObject(parent)
{
    connect(&DesignUnits::instance(), &DesignUnits::changed, this, &ResponsiveQml::changed);
}

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/design_units.h"

#include <QJSEngine>

namespace lumora {

DesignUnits &DesignUnits::instance()
{
    static DesignUnits units{Token{}};
    return units;
}

DesignUnits *DesignUnits::create(QQmlEngine *, QJSEngine *)
{
    // The instance is a function-local static, so the engine must not delete it.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void DesignUnits::setWindowSize(qreal width, qreal height)
{
    // An empty size keeps the last usable factors, and an unchanged one wakes no bindings.
    if (width <= 0 || height <= 0 || (qFuzzyCompare(width, m_width) && qFuzzyCompare(height, m_height)))
        return;
    // Both sizes are stored before the signal, because bindings read the factors again at once.
    m_width = width;
    m_height = height;
    emit changed();
}

} // namespace lumora

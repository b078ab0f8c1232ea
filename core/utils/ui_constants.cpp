// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/ui_constants.h"

#include "core/utils/design_units.h"

namespace lumora {

// Computes the shared paddings from DesignUnits and keeps them in function-local statics, so the
// first call should come once the window has its real size.
qreal UIConstants::horizontalPaddingValue()
{
    static const qreal value = DesignUnits::instance().w(18);
    return value;
}

QMarginsF UIConstants::horizontalPadding()
{
    static const QMarginsF value(horizontalPaddingValue(), 0, horizontalPaddingValue(), 0);
    return value;
}

QMarginsF UIConstants::mobileBodyPadding()
{
    // The height parts are read at this method's own first call, possibly at another window size
    // than the horizontal part.
    static const QMarginsF value(horizontalPaddingValue(), DesignUnits::instance().h(20),
                                 horizontalPaddingValue(), DesignUnits::instance().h(40));
    return value;
}

QVariantMap UIConstantsQml::toMap(const QMarginsF &m)
{
    // QML looks these keys up by name, so a renamed key breaks its bindings without a compile
    // error.
    return {
        {QStringLiteral("left"), m.left()},
        {QStringLiteral("top"), m.top()},
        {QStringLiteral("right"), m.right()},
        {QStringLiteral("bottom"), m.bottom()},
    };
}

} // namespace lumora

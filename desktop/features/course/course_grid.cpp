// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/course/course_grid.h"

#include <QJSEngine>

namespace lumora {

// Gives QML one static object for layout rules computed purely from their arguments.
CourseGrid *CourseGrid::create(QQmlEngine *, QJSEngine *)
{
    static CourseGrid grid{Token{}};
    // The object is static, so the QML engine must not take ownership and delete it.
    QJSEngine::setObjectOwnership(&grid, QJSEngine::CppOwnership);
    return &grid;
}

int CourseGrid::columns(int count, qreal windowWidth)
{
    if (count == 1 || count == 2)
        return count;
    // Zero courses also land here: count 0 at width 1400 gives 3.
    return windowWidth > 1400 ? 4 : 3;
}

bool CourseGrid::isWideCatalogue(qreal contentWidth)
{
    return contentWidth > 1200;
}

qreal CourseGrid::catalogueImageHeight(qreal contentWidth)
{
    return isWideCatalogue(contentWidth) ? 800 : 560;
}

qreal CourseGrid::catalogueCardSpacing(qreal contentWidth)
{
    return isWideCatalogue(contentWidth) ? 48 : 24;
}

} // namespace lumora

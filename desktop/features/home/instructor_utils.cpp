// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/home/instructor_utils.h"

#include "core/routes/pages.h"
#include "desktop/features/home/sheet_launcher.h"

#include <QJSEngine>
#include <QQuickItem>

namespace lumora {

// Gives QML one shared helper object, which picks the grid's column count and opens the instructor
// dialog through SheetLauncher.
InstructorUtils *InstructorUtils::create(QQmlEngine *, QJSEngine *)
{
    static InstructorUtils utils{Token{}};
    // The object is a static, so the QML engine must not delete it.
    QJSEngine::setObjectOwnership(&utils, QJSEngine::CppOwnership);
    return &utils;
}

int InstructorUtils::gridColumns(qreal windowWidth)
{
    // Exactly 1400 still gives 3 columns.
    return windowWidth > 1400 ? 4 : 3;
}

QObject *InstructorUtils::showDesktopInstructorDialog(QQuickItem *context, const QVariant &instructor)
{
    // The page serves twice: it tells the launcher which window to use and is handed to the dialog
    // as its backdrop.
    return SheetLauncher::open(context, Pages::InstructorDialog,
                               {{QStringLiteral("instructor"), instructor},
                                {QStringLiteral("backdrop"), QVariant::fromValue<QObject *>(context)}});
}

} // namespace lumora

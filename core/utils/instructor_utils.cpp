/*
 * Picks the column count of a grid from the window's width and opens the instructor dialog through
 * SheetLauncher. Its one static object stays under C++ ownership, so the QML engine does not
 * delete it.
 */
#include "core/utils/instructor_utils.h"

#include "core/routes/pages.h"
#include "desktop/features/home/sheet_launcher.h"

#include <QJSEngine>
#include <QQuickItem>

namespace lumora {

InstructorUtils *InstructorUtils::create(QQmlEngine *, QJSEngine *)
{
    static InstructorUtils utils{Token{}};
    QJSEngine::setObjectOwnership(&utils, QJSEngine::CppOwnership);
    return &utils;
}

int InstructorUtils::gridColumns(qreal windowWidth)
{
    // Exactly 1400 still gives three columns.
    return windowWidth > 1400 ? 4 : 3;
}

QObject *InstructorUtils::showDesktopInstructorDialog(QQuickItem *context, const QVariant &instructor)
{
    // The context item is also handed over as the backdrop, wrapped as a plain QObject pointer.
    return SheetLauncher::open(context, Pages::InstructorDialog,
                               {{QStringLiteral("instructor"), instructor},
                                {QStringLiteral("backdrop"), QVariant::fromValue<QObject *>(context)}});
}

} // namespace lumora

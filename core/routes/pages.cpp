// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/routes/pages.h"

#include <QJSEngine>
#include <QMetaEnum>

namespace lumora {

namespace {

// Maps page numbers to QML files through one constant table, which url() searches and all() lists
// in order. C++ callers use the static methods directly, while the QML engine gets its singleton
// from create(). The object holds no state of its own.
struct PageFile {
    Pages::Page page;
    const char *path; // inside the QML module "Lumora"
};

// A new Page value needs a row here, or url() returns an empty URL for it. The order of the rows
// need not follow the enum, since the search compares values and does not index.
constexpr PageFile table[] = {
    {Pages::UserState, "features/shared/UserState.qml"},
    {Pages::SignIn, "desktop/features/auth/AuthScreenD.qml"},
    {Pages::Shell, "desktop/features/home/DHomeScreen.qml"},
    {Pages::CourseVideos, "desktop/features/course/DCourseVideosListScreen.qml"},
    {Pages::CountrySelection, "desktop/features/auth/DCountryScreen.qml"},
    {Pages::ResetPassword, "desktop/features/auth/DResetPasswordScreen.qml"},
    {Pages::AllCourses, "desktop/features/course/DesktopAllCoursesScreen.qml"},
    {Pages::FreeCourses, "desktop/features/course/DesktopFreeCoursesScreen.qml"},
    {Pages::MyCourses, "desktop/features/course/DesktopCourseScreen.qml"},
    {Pages::Instructors, "desktop/features/home/DesktopAllInstructorsScreen.qml"},
    {Pages::Blog, "desktop/features/blog/BlogScreen.qml"},
    {Pages::BlogDetails, "desktop/features/blog/BlogDetailsScreen.qml"},
    {Pages::ContactSheet, "desktop/features/home/ContactUsSheet.qml"},
    {Pages::NotificationDetails, "desktop/features/home/NotificationDetailsSheet.qml"},
    {Pages::InstructorDialog, "desktop/features/home/InstructorDialog.qml"},
    {Pages::BlogCommentOptions, "desktop/features/blog/CommentOptionsSheet.qml"},
    {Pages::BlogReplySheet, "desktop/features/blog/ReplySheet.qml"},
    {Pages::BlogReportSheet, "desktop/features/blog/ReportSheet.qml"},
};

} // namespace

Pages *Pages::create(QQmlEngine *, QJSEngine *)
{
    static Pages pages{Token{}};
    // The object is static, so the engine must not take ownership and delete it.
    QJSEngine::setObjectOwnership(&pages, QJSEngine::CppOwnership);
    return &pages;
}

QUrl Pages::url(Page page)
{
    // For example, Blog matches the row with desktop/features/blog/BlogScreen.qml and gives
    // qrc:/Lumora/desktop/features/blog/BlogScreen.qml.
    for (const PageFile &entry : table)
        if (entry.page == page)
            return QUrl(QStringLiteral("qrc:/Lumora/") + QLatin1String(entry.path));
    return {};
}

QList<Pages::Page> Pages::all()
{
    QList<Page> pages;
    for (const PageFile &entry : table)
        pages << entry.page;
    return pages;
}

} // namespace lumora

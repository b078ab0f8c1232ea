// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/course/free_courses_page.h"

#include "core/service_registry.h"
#include "features/courses/purchase_course_model.h"
#include "features/shared/shared_courses_controller.h"

namespace lumora {

// Converts the catalogue's free courses into purchases and offers them as one list model. The
// catalogue owns the data: open() asks it to load, and its freeCoursesChanged signal leads back to
// refresh(), which builds the whole list anew.
FreeCoursesPage::FreeCoursesPage(QObject *parent)
    : QObject(parent), m_catalogue(ServiceRegistry::instance().find<SharedCoursesController>())
{
    connect(m_catalogue, &SharedCoursesController::freeCoursesChanged, this, &FreeCoursesPage::refresh);
    connect(m_catalogue, &SharedCoursesController::isLoadingChanged, this, &FreeCoursesPage::loadingChanged);
    // Courses the catalogue already holds bring no signal, so they are read once here.
    refresh();
}

bool FreeCoursesPage::loading() const
{
    return m_catalogue && m_catalogue->isLoading();
}

void FreeCoursesPage::open()
{
    if (m_catalogue)
        m_catalogue->openFreeCourses();
}

void FreeCoursesPage::refresh()
{
    QList<PurchaseCourseModel> purchases;
    purchases.reserve(m_catalogue->freeCourses().size());
    for (const CourseModel &course : m_catalogue->freeCourses())
        purchases.append(PurchaseCourseModel::fromFreeCourse(course));
    m_purchases.setItems(purchases);
}

} // namespace lumora

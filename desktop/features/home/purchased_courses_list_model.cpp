// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/home/purchased_courses_list_model.h"

#include "desktop/features/home/d_home_controller.h"
#include "features/courses/purchase_course_view.h"

namespace lumora {

// Presents the purchases to QML, with most roles taken from the purchase's `webinar` record, which
// may be absent. Each role then falls back to an empty or zero value, so a row without a course
// can still be drawn. The stored record itself is also given out, by role or by row number, for
// use as a route argument.
QVariant PurchasedCoursesListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PurchaseCourseModel &p = m_items.at(index.row());
    // Both the course and its duration may be missing; either way the duration is 0. It is worked
    // out before the switch because two roles share it.
    const qint64 duration = p.webinar && p.webinar->duration ? *p.webinar->duration : 0;
    switch (role) {
    case PurchaseRole:
        return QVariant::fromValue(PurchaseCourseView(p));
    case CourseRole:
        return QVariant::fromValue(CourseView(p.webinar));
    case ArgumentRole:
        return QVariant::fromValue(p);
    case IdRole:
        // This is the purchase's own id; the course's id has a separate role below, and either is
        // invalid when absent.
        return p.id ? QVariant(*p.id) : QVariant();
    case CourseIdRole:
        // The course is tested before its id is read, so a purchase without one gives an invalid
        // value.
        return p.webinar && p.webinar->id ? QVariant(*p.webinar->id) : QVariant();
    case Qt::DisplayRole:
    case TitleRole:
        return p.webinar ? p.webinar->title.value_or(QString()) : QString();
    case ImageRole:
        return p.webinar ? p.webinar->image.value_or(QString()) : QString();
    case DurationRole:
        return duration;
    case DurationTextRole:
        return DHomeController::formatHHMMSS(duration);
    }
    return {};
}

QHash<int, QByteArray> PurchasedCoursesListModel::roleNames() const
{
    // The display role is answered by data() but has no name here, so delegates use "title".
    return {
        {PurchaseRole, "purchase"}, {CourseRole, "course"},       {ArgumentRole, "argument"},
        {IdRole, "purchaseId"},     {CourseIdRole, "courseId"},   {TitleRole, "title"},
        {ImageRole, "image"},       {DurationRole, "duration"},   {DurationTextRole, "durationText"},
    };
}

void PurchasedCoursesListModel::setItems(const QList<PurchaseCourseModel> &items)
{
    replaceAll(m_items, items);
}

QVariant PurchasedCoursesListModel::purchaseAt(int row) const
{
    // The row comes from QML and may be out of range, for instance -1 when nothing is selected;
    // the answer is then an invalid value.
    if (row < 0 || row >= m_items.size())
        return {};
    return QVariant::fromValue(m_items.at(row));
}

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/courses/course_view.h"

namespace lumora {

// Gives a QML card the members of one optional course, with an empty value wherever something is
// missing. Each getter tests the record before reaching into it, as dereferencing an empty
// optional is undefined behaviour, and then covers the member if that is optional too. The getters
// change and cache nothing, so their order is free.
QVariant CourseView::id() const
{
    return m_course && m_course->id ? QVariant(*m_course->id) : QVariant();
}

QString CourseView::title() const
{
    return m_course ? m_course->title.value_or(QString()) : QString();
}

QString CourseView::image() const
{
    return m_course ? m_course->image.value_or(QString()) : QString();
}

QString CourseView::thumbnail() const
{
    // thumbnail is a plain QString in the model, so only the course itself can be missing.
    return m_course ? m_course->thumbnail : QString();
}

QString CourseView::description() const
{
    return m_course ? m_course->description : QString();
}

QString CourseView::type() const
{
    return m_course ? m_course->type.value_or(QString()) : QString();
}

qint64 CourseView::duration() const
{
    return m_course ? m_course->duration.value_or(0) : 0;
}

QString CourseView::priceString() const
{
    return m_course ? m_course->priceString.value_or(QString()) : QString();
}

QString CourseView::rate() const
{
    return m_course ? m_course->rate.value_or(QString()) : QString();
}

QString CourseView::category() const
{
    return m_course ? m_course->category.value_or(QString()) : QString();
}

QString CourseView::teacherName() const
{
    // Three things can be absent here: the course, its teacher and the teacher's name. The first
    // two are tested before the arrow, the last by value_or.
    return m_course && m_course->teacher ? m_course->teacher->fullName.value_or(QString()) : QString();
}

QString CourseView::teacherAvatar() const
{
    return m_course && m_course->teacher ? m_course->teacher->avatar.value_or(QString()) : QString();
}

} // namespace lumora

#include "features/courses/course_view.h"

namespace lumora {

namespace {
QString textOf(const std::optional<QString> &text)
{
    return text.value_or(QString());
}
} // namespace

QVariant CourseView::id() const
{
    return m_course && m_course->id ? QVariant(*m_course->id) : QVariant();
}

QString CourseView::title() const
{
    return m_course ? textOf(m_course->title) : QString();
}

QString CourseView::image() const
{
    return m_course ? textOf(m_course->image) : QString();
}

QString CourseView::thumbnail() const
{
    return m_course ? m_course->thumbnail : QString();
}

QString CourseView::description() const
{
    return m_course ? m_course->description : QString();
}

QString CourseView::type() const
{
    return m_course ? textOf(m_course->type) : QString();
}

qint64 CourseView::duration() const
{
    return m_course ? m_course->duration.value_or(0) : 0;
}

QString CourseView::priceString() const
{
    return m_course ? textOf(m_course->priceString) : QString();
}

QString CourseView::rate() const
{
    return m_course ? textOf(m_course->rate) : QString();
}

QString CourseView::category() const
{
    return m_course ? textOf(m_course->category) : QString();
}

QString CourseView::teacherName() const
{
    return m_course && m_course->teacher ? textOf(m_course->teacher->fullName) : QString();
}

QString CourseView::teacherAvatar() const
{
    return m_course && m_course->teacher ? textOf(m_course->teacher->avatar) : QString();
}

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/courses/course_model.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// What a course card in QML reads: texts empty and numbers 0 where the
// course has none; `id` is undefined when absent.
class CourseView
{
    // A gadget has no signals, and the properties are CONSTANT, so QML is not told of changes. To
    // show different data, hand QML a new CourseView.
    Q_GADGET
    QML_VALUE_TYPE(courseView)
    Q_PROPERTY(bool valid READ valid CONSTANT)
    Q_PROPERTY(QVariant id READ id CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString image READ image CONSTANT)
    Q_PROPERTY(QString thumbnail READ thumbnail CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(qint64 duration READ duration CONSTANT)
    Q_PROPERTY(QString priceString READ priceString CONSTANT)
    Q_PROPERTY(QString rate READ rate CONSTANT)
    Q_PROPERTY(QString category READ category CONSTANT)
    Q_PROPERTY(QString teacherName READ teacherName CONSTANT)
    Q_PROPERTY(QString teacherAvatar READ teacherAvatar CONSTANT)
public:
    // Leaves the course unset: valid is false and the getters return their empty values.
    CourseView() = default;
    // Passing std::nullopt gives the same state as the default constructor. The argument is taken
    // by value and moved, so a caller that moves its course in avoids a copy.
    explicit CourseView(std::optional<CourseModel> course) : m_course(std::move(course)) {}

    // The reference points into this view, so it must not outlive it; copy the record when calling
    // this on a temporary.
    const std::optional<CourseModel> &record() const { return m_course; }

    // Tells only that a course is held; its members may still all be absent.
    bool valid() const { return m_course.has_value(); }
    QVariant id() const;
    QString title() const;
    QString image() const;
    QString thumbnail() const;
    QString description() const;
    QString type() const;
    qint64 duration() const;
    QString priceString() const;
    QString rate() const;
    QString category() const;
    QString teacherName() const;
    QString teacherAvatar() const;

private:
    std::optional<CourseModel> m_course;
};

} // namespace lumora

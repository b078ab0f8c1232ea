// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/courses/course_view.h"
#include "features/courses/purchase_course_model.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// What a purchased-course card in QML reads. `course` is the purchased
// course (`webinar`), empty when the purchase has none; `argument` is the
// purchase itself, to hand to the course videos route as it is.
class PurchaseCourseView
{
    Q_GADGET
    QML_VALUE_TYPE(purchaseCourseView)
    Q_PROPERTY(QVariant id READ id CONSTANT)
    Q_PROPERTY(bool expired READ expired CONSTANT)
    Q_PROPERTY(lumora::CourseView course READ course CONSTANT)
    Q_PROPERTY(QVariant argument READ argument CONSTANT)
public:
    PurchaseCourseView() = default;
    explicit PurchaseCourseView(PurchaseCourseModel purchase) : m_purchase(std::move(purchase)) {}

    const PurchaseCourseModel &record() const { return m_purchase; }

    QVariant id() const { return m_purchase.id ? QVariant(*m_purchase.id) : QVariant(); }
    bool expired() const { return m_purchase.expired.value_or(false); }
    CourseView course() const { return CourseView(m_purchase.webinar); }
    QVariant argument() const { return QVariant::fromValue(m_purchase); }

private:
    PurchaseCourseModel m_purchase;
};

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/utils/record_list_model.h"
#include "features/courses/purchase_course_model.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The purchased courses as a list view sees them; replaced as a whole on
// each successful load.
class PurchasedCoursesListModel : public lumora::RecordListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by DHomeController")
public:
    enum Role {
        PurchaseRole = Qt::UserRole + 1, // PurchaseCourseView
        CourseRole,                      // CourseView of `webinar`
        ArgumentRole,                    // the PurchaseCourseModel, for the course videos route
        IdRole,
        CourseIdRole,
        TitleRole,
        ImageRole,
        DurationRole,                    // seconds, 0 when absent
        DurationTextRole,                // formatHHMMSS of the duration
    };
    Q_ENUM(Role)

    using RecordListModel::RecordListModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<PurchaseCourseModel> &items() const { return m_items; }
    void setItems(const QList<PurchaseCourseModel> &items);
    // For QML: the purchase of a row, as the route argument.
    Q_INVOKABLE QVariant purchaseAt(int row) const;

protected:
    int itemCount() const override { return int(m_items.size()); }

private:
    QList<PurchaseCourseModel> m_items;
};

} // namespace lumora

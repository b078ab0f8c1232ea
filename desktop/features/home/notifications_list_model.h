// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/utils/record_list_model.h"
#include "features/courses/notification_model.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The notifications as a list view sees them: replaced as a whole on each
// load; a single entry changes when it is marked read (or rolled back).
class NotificationsListModel : public lumora::RecordListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by DHomeController")
public:
    enum Role {
        NotificationRole = Qt::UserRole + 1, // NotificationView
        IdRole,                              // undefined when absent
        TitleRole,
        MessageRole,                         // HTML
        TypeRole,
        StatusRole,
        CreatedAtRole,                       // seconds, 0 when absent
        ReadRole,                            // status is "read"
        UnreadRole,                          // status is "unread": draws the mark
    };
    Q_ENUM(Role)

    using RecordListModel::RecordListModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<NotificationModel> &items() const { return m_items; }
    void setItems(const QList<NotificationModel> &items);
    void replaceAt(int row, const NotificationModel &notification);
    // The row of the first notification with this id, or -1.
    int indexOfId(qint64 id) const;

protected:
    int itemCount() const override { return int(m_items.size()); }

private:
    QList<NotificationModel> m_items;
};

} // namespace lumora

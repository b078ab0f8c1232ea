// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/home/notifications_list_model.h"

#include "features/courses/notification_view.h"

namespace lumora {

// Presents the notifications to QML through roles read from the stored records on each request. A
// load replaces all rows through setItems, while a change to one entry finds its row with
// indexOfId and swaps the record with replaceAt, which leaves the other rows alone.
QVariant NotificationsListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const NotificationModel &n = m_items.at(index.row());
    switch (role) {
    case NotificationRole:
        return QVariant::fromValue(NotificationView(n));
    case IdRole:
        // An invalid QVariant keeps a missing id distinct from an id of 0.
        return n.id ? QVariant(*n.id) : QVariant();
    case Qt::DisplayRole:
    case TitleRole:
        return n.title.value_or(QString());
    case MessageRole:
        return n.message.value_or(QString());
    case TypeRole:
        return n.type.value_or(QString());
    case StatusRole:
        return n.status.value_or(QString());
    case CreatedAtRole:
        return n.createdAt.value_or(0);
    case ReadRole:
        return n.isRead();
    case UnreadRole:
        return n.isUnread();
    }
    return {};
}

QHash<int, QByteArray> NotificationsListModel::roleNames() const
{
    // The display role has no name here, so delegates read the title as "title".
    return {
        {NotificationRole, "notification"}, {IdRole, "notificationId"}, {TitleRole, "title"},
        {MessageRole, "message"},           {TypeRole, "type"},         {StatusRole, "status"},
        {CreatedAtRole, "createdAt"},       {ReadRole, "read"},         {UnreadRole, "unread"},
    };
}

void NotificationsListModel::setItems(const QList<NotificationModel> &items)
{
    replaceAll(m_items, items);
}

void NotificationsListModel::replaceAt(int row, const NotificationModel &notification)
{
    // A row outside the list is ignored, so the -1 of indexOfId changes nothing.
    if (row < 0 || row >= m_items.size())
        return;
    m_items[row] = notification;
    const QModelIndex at = index(row);
    // No roles are listed, which tells views to reread them all; a new status shows in several
    // roles at once.
    emit dataChanged(at, at);
}

int NotificationsListModel::indexOfId(qint64 id) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i).id == id)
            return i;
    return -1;
}

} // namespace lumora

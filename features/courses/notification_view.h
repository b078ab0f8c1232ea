// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/courses/notification_model.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// What a notification entry in QML reads: texts empty and `createdAt` 0
// where the record has none; `id` is undefined when absent. `unread` draws
// the mark; a click marks read whenever `read` is false (a missing status
// counts as not read).
class NotificationView
{
    Q_GADGET
    QML_VALUE_TYPE(notificationView)
    Q_PROPERTY(QVariant id READ id CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(QString status READ status CONSTANT)
    Q_PROPERTY(qint64 createdAt READ createdAt CONSTANT)
    Q_PROPERTY(bool read READ read CONSTANT)
    Q_PROPERTY(bool unread READ unread CONSTANT)
public:
    NotificationView() = default;
    explicit NotificationView(NotificationModel notification) : m_notification(std::move(notification)) {}

    const NotificationModel &record() const { return m_notification; }

    QVariant id() const { return m_notification.id ? QVariant(*m_notification.id) : QVariant(); }
    QString title() const { return m_notification.title.value_or(QString()); }
    QString message() const { return m_notification.message.value_or(QString()); }
    QString type() const { return m_notification.type.value_or(QString()); }
    QString status() const { return m_notification.status.value_or(QString()); }
    qint64 createdAt() const { return m_notification.createdAt.value_or(0); }
    bool read() const { return m_notification.isRead(); }
    bool unread() const { return m_notification.isUnread(); }

private:
    NotificationModel m_notification;
};

} // namespace lumora

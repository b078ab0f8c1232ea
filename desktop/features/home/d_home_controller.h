// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/controller.h"
#include "desktop/features/home/notifications_list_model.h"
#include "desktop/features/home/purchased_courses_list_model.h"

#include <QPointer>
#include <QVariant>
#include <qcoro/qcorotask.h>
#include <QtQml/qqmlregistration.h>

namespace lumora {

class DHomeDatasource;

// The signed-in student's purchased courses and notifications, for the
// whole run. Loaded at start-up when a session is stored (purchases, then
// notifications) and again after each sign-in; kept across sign-out until
// the next load replaces them.
class DHomeController : public lumora::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Found in the ServiceRegistry")
    Q_PROPERTY(lumora::PurchasedCoursesListModel *purchasedCourses READ purchasedCourses CONSTANT)
    Q_PROPERTY(bool coursesLoading READ coursesLoading NOTIFY coursesLoadingChanged)
    Q_PROPERTY(lumora::NotificationsListModel *notifications READ notifications CONSTANT)
    Q_PROPERTY(bool notificationsLoading READ notificationsLoading NOTIFY notificationsLoadingChanged)
public:
    // Looks up DHomeDatasource in the registry.
    explicit DHomeController(QObject *parent = nullptr);

    PurchasedCoursesListModel *purchasedCourses() { return &m_purchasedCourses; }
    NotificationsListModel *notifications() { return &m_notifications; }
    bool coursesLoading() const { return m_coursesLoading; }
    bool notificationsLoading() const { return m_notificationsLoading; }

    // Start a load without waiting (QML, sign-in).
    Q_INVOKABLE void fetchPurchasedCourses();
    Q_INVOKABLE void fetchNotifications();
    // Marks one notification read at once, and back to unread when the
    // server does not confirm. `id` is the notification's id (a number).
    Q_INVOKABLE void readNotification(const QVariant &id);

    QCoro::Task<> fetchPurchasedCoursesAsync();
    QCoro::Task<> fetchNotificationsAsync();
    QCoro::Task<> readNotificationAsync(qint64 id);

    // Whole seconds as clock text: "MM:SS", or "H:MM:SS" from one hour on
    // (hours padded to two digits, never cut).
    Q_INVOKABLE static QString formatHHMMSS(qint64 seconds);
    // Unread first; otherwise the server's order.
    static QList<NotificationModel> sortedUnreadFirst(QList<NotificationModel> notifications);

    static inline const QString notFoundText = QStringLiteral("Notification not found");
    static inline const QString markReadFailedText = QStringLiteral("Failed to mark notification as read");

    void onInit() override;

signals:
    void coursesLoadingChanged();
    void notificationsLoadingChanged();
    // The start-up loads have both ended.
    void initialLoadsFinished();

private:
    QCoro::Task<> initialLoads();
    void setCoursesLoading(bool loading);
    void setNotificationsLoading(bool loading);

    QPointer<DHomeDatasource> m_datasource;
    PurchasedCoursesListModel m_purchasedCourses;
    NotificationsListModel m_notifications;
    bool m_coursesLoading = false;
    bool m_notificationsLoading = false;
};

} // namespace lumora

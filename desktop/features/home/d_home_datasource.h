// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/services/remote_datasource.h"
#include "features/courses/notification_model.h"
#include "features/courses/purchase_course_model.h"

namespace lumora {

// The signed-in student's purchases and notifications.
class DHomeDatasource : public RemoteDatasource
{
    Q_OBJECT
public:
    explicit DHomeDatasource(Connectivity *connectivity, QObject *parent = nullptr);

    // GET panel/webinars/purchases, the list at "data.purchases". The list
    // kept from the last load goes to `kept` first.
    QCoro::Task<Result<QList<PurchaseCourseModel>>> fetchPurchasedCourses(Kept<QList<PurchaseCourseModel>> kept = {});
    // GET panel/notifications, the list at "data.notifications"; kept likewise.
    QCoro::Task<Result<QList<NotificationModel>>> fetchNotifications(Kept<QList<NotificationModel>> kept = {});
    // POST panel/notifications/{id}/seen without a body: true when the
    // answer's "success" is the boolean true, or when the mark waits in the
    // offline queue (the device is offline or the server out of reach) to
    // be sent when the connection returns. Refused or any other error: false.
    QCoro::Task<bool> readNotification(qint64 id);
};

} // namespace lumora

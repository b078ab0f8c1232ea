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

    // GET panel/webinars/purchases, the list at "data.purchases".
    QCoro::Task<Result<QList<PurchaseCourseModel>>> fetchPurchasedCourses();
    // GET panel/notifications, the list at "data.notifications".
    QCoro::Task<Result<QList<NotificationModel>>> fetchNotifications();
    // POST panel/notifications/{id}/seen without a body: true only when the
    // answer's "success" is the boolean true. Offline or any error: false.
    QCoro::Task<bool> readNotification(qint64 id);
};

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/home/d_home_datasource.h"

#include "core/utils/logging.h"
#include "core/services/offline_queue.h"

#include <QtDebug>

namespace lumora {

// Loads the student's purchases and notifications through the base class's cached list loading,
// and posts the "seen" mark of a single notification. The two loads hand back a Result that
// carries any failure, while the mark comes down to a bool. That mark goes through the offline
// queue when one is registered, and straight to the API otherwise.
DHomeDatasource::DHomeDatasource(Connectivity *connectivity, QObject *parent)
    : RemoteDatasource(connectivity, parent)
{
}

QCoro::Task<Result<QList<PurchaseCourseModel>>> DHomeDatasource::fetchPurchasedCourses(
    Kept<QList<PurchaseCourseModel>> kept)
{
    auto result = co_await getListCached<PurchaseCourseModel>(QStringLiteral("panel/webinars/purchases"), {},
                                                              &PurchaseCourseModel::fromJson,
                                                              QStringLiteral("data.purchases"), kept);
    // Only failures of the Unknown kind are logged; every result goes back to the caller
    // unchanged.
    if (result.isFailure() && result.failure().kind == FailureKind::Unknown)
        qCInfo(lcHome).noquote() << QStringLiteral("fetchPurchasedCourses: ") + result.failure().message;
    co_return result;
}

QCoro::Task<Result<QList<NotificationModel>>> DHomeDatasource::fetchNotifications(Kept<QList<NotificationModel>> kept)
{
    co_return co_await getListCached<NotificationModel>(QStringLiteral("panel/notifications"), {},
                                                        &NotificationModel::fromJson,
                                                        QStringLiteral("data.notifications"), kept);
}

QCoro::Task<bool> DHomeDatasource::readNotification(qint64 id)
{
    const bool connected = co_await isConnected();
    const QString path = QStringLiteral("panel/notifications/%1/seen").arg(id);
    OfflineQueue *queue = OfflineQueue::registered();
    // Without a queue nothing can hold the mark for later, so an offline device ends here before
    // any request. With a queue the call goes on even offline.
    if (!queue && !connected)
        co_return false;
    try {
        ApiResponse response;
        if (queue) {
            const OfflineQueue::Sent sent = co_await queue->sendOrQueue(path, std::nullopt, connected);
            // Only an Answered outcome has a response to decode. Queued counts as success, any
            // other outcome as failure.
            if (sent.outcome != OfflineQueue::Outcome::Answered)
                co_return sent.outcome == OfflineQueue::Outcome::Queued;
            response = sent.response;
        } else {
            response = co_await RestApiService::post(path);
        }
        const boost::json::value body = ApiResponseHandler::decodeJson(response);
        // Stays null when the body is not an object or has no such key. The tests below run in
        // order, so get_bool is reached only for a real boolean: {"success": 1} gives false.
        const boost::json::value *success = body.is_object() ? body.get_object().if_contains("success") : nullptr;
        co_return success && success->is_bool() && success->get_bool();
    } catch (const std::exception &e) {
        qCInfo(lcHome).noquote() << QStringLiteral("readNotification: ") + QString::fromUtf8(e.what());
        co_return false;
    }
}

} // namespace lumora

#include "desktop/features/home/d_home_datasource.h"

#include "core/utils/logging.h"

#include <QtDebug>

namespace lumora {

DHomeDatasource::DHomeDatasource(Connectivity *connectivity, QObject *parent)
    : RemoteDatasource(connectivity, parent)
{
}

QCoro::Task<Result<QList<PurchaseCourseModel>>> DHomeDatasource::fetchPurchasedCourses()
{
    co_return co_await guarded([&]() -> QCoro::Task<Result<QList<PurchaseCourseModel>>> {
        try {
            const ApiResponse response = co_await RestApiService::get(QStringLiteral("panel/webinars/purchases"));
            co_return ApiResponseHandler::handleListResponse<PurchaseCourseModel>(
                response, &PurchaseCourseModel::fromJson, QStringLiteral("data.purchases"));
        } catch (const std::exception &e) {
            qCInfo(lcHome).noquote() << QStringLiteral("fetchPurchasedCourses: ") + QString::fromUtf8(e.what());
            throw;
        }
    });
}

QCoro::Task<Result<QList<NotificationModel>>> DHomeDatasource::fetchNotifications()
{
    co_return co_await getList<NotificationModel>(QStringLiteral("panel/notifications"), {},
                                                  &NotificationModel::fromJson,
                                                  QStringLiteral("data.notifications"));
}

QCoro::Task<bool> DHomeDatasource::readNotification(qint64 id)
{
    if (!co_await isConnected())
        co_return false;
    try {
        const ApiResponse response
            = co_await RestApiService::post(QStringLiteral("panel/notifications/%1/seen").arg(id));
        const boost::json::value body = ApiResponseHandler::decodeJson(response);
        const boost::json::value *success = body.is_object() ? body.get_object().if_contains("success") : nullptr;
        co_return success && success->is_bool() && success->get_bool();
    } catch (const std::exception &e) {
        qCInfo(lcHome).noquote() << QStringLiteral("readNotification: ") + QString::fromUtf8(e.what());
        co_return false;
    }
}

} // namespace lumora

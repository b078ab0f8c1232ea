#include "features/shared/shared_remote_datasources.h"

#include "core/utils/json_reader.h"

#include <QtDebug>

namespace lumora {

QCoro::Task<Result<UserModel>> SharedRemoteDatasources::getUserDataDesktop()
{
    // The request comes before the connectivity check, outside the guard.
    const ApiResponse response = co_await RestApiService::get(QStringLiteral("panel/profile-setting"));
    if (!co_await isConnected())
        co_return NetworkFailure(noInternetConnection());
    co_return guard([&] {
        return ApiResponseHandler::handleSingleResponse<UserModel>(response, &UserModel::fromJson,
                                                                   QStringLiteral("data.user"));
    });
}

QCoro::Task<> SharedRemoteDatasources::logout()
{
    try {
        co_await RestApiService::post(QStringLiteral("logout"));
    } catch (const std::exception &) {
        // The local sign-out goes on whatever happened here.
    }
}

bool SharedRemoteDatasources::reviewFlag(const boost::json::value *value)
{
    if (!value)
        return false;
    if (value->is_bool())
        return value->get_bool();
    if (value->is_int64())
        return value->get_int64() == 1;
    if (value->is_uint64())
        return value->get_uint64() == 1;
    if (value->is_string()) {
        const QString text = jsonString(value->get_string());
        return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return false;
}

QCoro::Task<bool> SharedRemoteDatasources::isReviewing()
{
    std::optional<boost::json::value> found;
    try {
        const ApiResponse response = co_await RestApiService::get(QStringLiteral("is-in-review"));
        const boost::json::value body = ApiResponseHandler::decodeJson(response);
        if (const auto *v = ApiResponseHandler::_getNestedJsonValue(body, QStringLiteral("data.is_reviewing")))
            found = *v;
    } catch (const std::exception &e) {
        qInfo().noquote() << "Couldn't ask whether the platform is in review: " + QString::fromUtf8(e.what());
    }
    qInfo().noquote() << "value is: " + (found ? jsonToText(*found) : QStringLiteral("null"));
    co_return reviewFlag(found ? &*found : nullptr);
}

} // namespace lumora

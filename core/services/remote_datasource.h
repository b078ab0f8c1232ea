#pragma once

#include "core/errors/failure.h"
#include "core/errors/failure_messages.h"
#include "core/network/network_mixin.h"
#include "core/services/api_response_handler.h"
#include "core/services/rest_api_service.h"

#include <QObject>
#include <exception>
#include <optional>
#include <type_traits>

namespace lumora {

// The text of an error caught by a data source's guard.
QString errorText(std::exception_ptr error);

// The common shape of every remote data source:
//   1. offline: NetworkFailure(noInternetConnection), the server is not called;
//   2. guarded: the request and its decoding;
//   3. any error of step 2 becomes a Failure (UnknownFailure unless the data
//      source names another kind) whose message is the error's text.
//
// A data source derives from it and writes each operation as one call:
//   co_return co_await getSingle<UserModel>("panel/profile-setting", {}, &UserModel::fromJson, "data.user");
class RemoteDatasource : public QObject, public NetworkMixin
{
    Q_OBJECT
public:
    explicit RemoteDatasource(Connectivity *connectivity, QObject *parent = nullptr)
        : QObject(parent), NetworkMixin(connectivity)
    {
    }

    // Ends the loads (GETs) still running: a page that closes calls it from
    // its close hook. Destroying the data source does the same.
    void cancelLoads() { m_loads.cancel(); }

protected:
    RequestScope m_loads;

    // Steps 1 to 3 around `call`, a callable returning QCoro::Task<Result<T>>.
    // `call` is kept in this frame until it has finished.
    template<class Call>
    auto guarded(Call call, FailureKind caught = FailureKind::Unknown) -> decltype(call())
    {
        if (!co_await isConnected())
            co_return NetworkFailure(noInternetConnection());
        std::exception_ptr error;
        try {
            co_return co_await call();
        } catch (...) {
            error = std::current_exception();
        }
        co_return Failure{caught, errorText(error)};
    }

    // Step 3 alone, for a synchronous step (decoding a response that was
    // fetched outside the guard).
    template<class Decode>
    static auto guard(Decode decode, FailureKind caught = FailureKind::Unknown) -> decltype(decode())
    {
        try {
            return decode();
        } catch (...) {
            return Failure{caught, errorText(std::current_exception())};
        }
    }

    // The common operations, parameters by value: they outlive the caller's
    // temporaries.
    template<class T, class Decoder>
    QCoro::Task<Result<T>> getSingle(QString path, RestApiService::Query query, Decoder decoder,
                                     std::optional<QString> jsonPath = std::nullopt,
                                     FailureKind caught = FailureKind::Unknown)
    {
        co_return co_await guarded([&]() -> QCoro::Task<Result<T>> {
            const ApiResponse response = co_await RestApiService::get(path, query, &m_loads);
            co_return ApiResponseHandler::handleSingleResponse<T>(response, decoder, jsonPath);
        }, caught);
    }

    template<class T, class Decoder>
    QCoro::Task<Result<QList<T>>> getList(QString path, RestApiService::Query query, Decoder decoder,
                                          QString jsonPath, FailureKind caught = FailureKind::Unknown)
    {
        co_return co_await guarded([&]() -> QCoro::Task<Result<QList<T>>> {
            const ApiResponse response = co_await RestApiService::get(path, query, &m_loads);
            co_return ApiResponseHandler::handleListResponse<T>(response, decoder, jsonPath);
        }, caught);
    }

    template<class T, class Decoder>
    QCoro::Task<Result<T>> postSingle(QString path, std::optional<boost::json::object> body, Decoder decoder,
                                      std::optional<QString> jsonPath = std::nullopt,
                                      FailureKind caught = FailureKind::Unknown)
    {
        co_return co_await guarded([&]() -> QCoro::Task<Result<T>> {
            const ApiResponse response = co_await RestApiService::post(path, body);
            co_return ApiResponseHandler::handleSingleResponse<T>(response, decoder, jsonPath);
        }, caught);
    }
};

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/errors/failure.h"
#include "core/errors/failure_messages.h"
#include "core/network/network_mixin.h"
#include "core/network/connection_status.h"
#include "core/services/api_response_handler.h"
#include "core/services/kept.h"
#include "core/services/response_cache.h"
#include "core/services/rest_api_service.h"

#include <QCoroFuture>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace lumora {

// The text of an error caught by a data source's guard.
QString errorText(std::exception_ptr error);

// The validators of a kept answer, for a conditional GET.
RestApiService::Headers conditionalHeaders(const std::optional<ResponseCache::Entry> &entry);
// A 4xx answer whose message says "Unauthenticated".
bool isUnauthenticated(const ApiResponse &response);

// `decode(response)`, on a worker thread when the answer is long. Only a
// success goes there: decoding a refusal may sign out, which belongs to the
// UI thread. Whatever `decode` throws is thrown here, on the caller's thread.
// Callers pass named values: GCC 12 may destroy a temporary of a co_await
// expression twice.
template<class Decode>
auto decodeAnswer(const Decode &decode, const ApiResponse &response) -> QCoro::Task<decltype(decode(response))>
{
    using Out = decltype(decode(response));
    if (response.body.size() < kDecodeInlineLimit || !ApiResponseHandler::isSuccess(response.statusCode))
        co_return decode(response);
    struct Decoded {
        std::optional<Out> value;
        std::exception_ptr error;
    };
    Decoded decoded = co_await QtConcurrent::run([&decode, &response] {
        Decoded out;
        try {
            out.value.emplace(decode(response));
        } catch (...) {
            out.error = std::current_exception();
        }
        return out;
    });
    if (decoded.error)
        std::rethrow_exception(decoded.error);
    co_return std::move(*decoded.value);
}

// A GET through the response cache: the kept answer (if any, and if it
// still decodes) goes to `kept` at once; then the fresh answer is asked for,
// conditionally when the kept one carried validators. The result is the
// fresh answer; the kept one again when the server says it has not changed
// (304) or cannot be reached (the screen keeps showing it, and
// ConnectionStatus says the client is offline). `decode` turns a response
// into the Result (it may throw: UnknownFailure with the error's text).
// `isConnected` (may be empty: not asked) is the data source's question.
template<class T, class Decode>
QCoro::Task<Result<T>> fetchCached(QString path, RestApiService::Query query, Decode decode, Kept<T> kept,
                                   std::function<QCoro::Task<bool>()> isConnected, RequestScope *scope = nullptr)
{
    ResponseCache *cache = ResponseCache::registered();
    const QString key = ResponseCache::keyOf(path, RestApiService::encodeQuery(query));
    std::optional<ResponseCache::Entry> entry = cache ? cache->lookup(key) : std::nullopt;
    std::optional<T> keptValue;
    if (entry) {
        std::optional<Result<T>> decoded;
        const ApiResponse keptAnswer{200, entry->body, {}, {}};
        try {
            decoded = co_await decodeAnswer(decode, keptAnswer);
        } catch (...) {
        }
        if (decoded && decoded->isSuccess()) {
            keptValue = decoded->value();
            if (kept)
                kept(*keptValue);
        } else {
            // Kept by an older client, or damaged: not worth showing.
            cache->remove(key);
            entry.reset();
        }
    }
    if (isConnected && !co_await isConnected()) {
        if (keptValue) {
            ConnectionStatus::instance().reportUnreachable();
            co_return *keptValue;
        }
        co_return NetworkFailure(noInternetConnection());
    }
    std::exception_ptr error;
    try {
        const ApiResponse response = co_await RestApiService::get(path, query, scope, conditionalHeaders(entry));
        if (response.statusCode == 304 && keptValue)
            co_return *keptValue;
        Result<T> result = co_await decodeAnswer(decode, response);
        // The registry may have been emptied meanwhile (sign-out in tests).
        cache = ResponseCache::registered();
        if (cache && result.isSuccess())
            cache->store(key, response);
        else if (cache && isUnauthenticated(response))
            cache->clear();
        co_return result;
    } catch (const RestError &e) {
        if (e.isRetryable() && keptValue)
            co_return *keptValue;
        error = std::current_exception();
    } catch (...) {
        error = std::current_exception();
    }
    co_return UnknownFailure(errorText(error));
}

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
            const auto handle = [&](const ApiResponse &answer) {
                return ApiResponseHandler::handleSingleResponse<T>(answer, decoder, jsonPath);
            };
            co_return co_await decodeAnswer(handle, response);
        }, caught);
    }

    template<class T, class Decoder>
    QCoro::Task<Result<QList<T>>> getList(QString path, RestApiService::Query query, Decoder decoder,
                                          QString jsonPath, FailureKind caught = FailureKind::Unknown)
    {
        co_return co_await guarded([&]() -> QCoro::Task<Result<QList<T>>> {
            const ApiResponse response = co_await RestApiService::get(path, query, &m_loads);
            const auto handle = [&](const ApiResponse &answer) {
                return ApiResponseHandler::handleListResponse<T>(answer, decoder, jsonPath);
            };
            co_return co_await decodeAnswer(handle, response);
        }, caught);
    }

    // The cached variants of getSingle and getList (see fetchCached).
    template<class T, class Decoder>
    QCoro::Task<Result<T>> getSingleCached(QString path, RestApiService::Query query, Decoder decoder,
                                           std::optional<QString> jsonPath, Kept<T> kept)
    {
        co_return co_await cachedGet<T>(path, query, [&](const ApiResponse &response) {
            return ApiResponseHandler::handleSingleResponse<T>(response, decoder, jsonPath);
        }, kept);
    }

    template<class T, class Decoder>
    QCoro::Task<Result<QList<T>>> getListCached(QString path, RestApiService::Query query, Decoder decoder,
                                                QString jsonPath, Kept<QList<T>> kept)
    {
        co_return co_await cachedGet<QList<T>>(path, query, [&](const ApiResponse &response) {
            return ApiResponseHandler::handleListResponse<T>(response, decoder, jsonPath);
        }, kept);
    }

    template<class T, class Decode>
    QCoro::Task<Result<T>> cachedGet(QString path, RestApiService::Query query, Decode decode, Kept<T> kept)
    {
        co_return co_await fetchCached<T>(path, query, decode, kept, [this] { return isConnected(); }, &m_loads);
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

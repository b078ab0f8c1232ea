// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/shared/shared_remote_datasources.h"

#include "core/utils/json_reader.h"
#include "core/utils/logging.h"

#include <QtDebug>

namespace lumora {

namespace {
// Loads the signed-in user's profile, the review flag and the catalogue lists, and posts the
// sign-out. The profile uses the registered ResponseCache directly: getUserDataDesktop stores the
// answer under this path, and keptUser later decodes it without a request. The list fetches pass a
// path, query and decoder to getListCached and log a Failure before returning it.
const QString profilePath = QStringLiteral("panel/profile-setting");

// Decoding may end the session, so keptUser passes a plain 200 and getUserDataDesktop looks the
// cache up again afterwards.
Result<UserModel> decodeProfile(const ApiResponse &response)
{
    return ApiResponseHandler::handleSingleResponse<UserModel>(response, &UserModel::fromJson,
                                                               QStringLiteral("data.user"));
}
} // namespace

std::optional<UserModel> SharedRemoteDatasources::keptUser() const
{
    ResponseCache *cache = ResponseCache::registered();
    const std::optional<ResponseCache::Entry> entry = cache ? cache->lookup(profilePath) : std::nullopt;
    if (!entry)
        return std::nullopt;
    // A kept answer never signs anybody out: only its 2xx answers are kept.
    const Result<UserModel> user = guard([&] { return decodeProfile(ApiResponse{200, entry->body, {}, {}}); });
    if (user.isSuccess())
        return user.value();
    // An entry that does not decode is dropped, so the next getUserDataDesktop finds nothing kept
    // and a 304 cannot bring the same body back.
    cache->remove(profilePath);
    return std::nullopt;
}

QCoro::Task<Result<UserModel>> SharedRemoteDatasources::getUserDataDesktop()
{
    ResponseCache *cache = ResponseCache::registered();
    // Held as a local copy across the awaits, so the body is still there for a 304 even if the
    // cache has changed meanwhile.
    std::optional<ResponseCache::Entry> kept = cache ? cache->lookup(profilePath) : std::nullopt;
    // The request comes before the connectivity check, outside the guard.
    ApiResponse response = co_await RestApiService::get(profilePath, {}, &m_loads, conditionalHeaders(kept));
    // A 304 carries no body. The kept one takes its place as a 200 with its old etag and date, so
    // decoding and storing below treat both cases alike.
    if (response.statusCode == 304 && kept)
        response = ApiResponse{200, kept->body, kept->etag, kept->lastModified};
    // When offline, even an answer that did arrive is dropped: it is neither decoded nor stored.
    if (!co_await isConnected())
        co_return NetworkFailure(noInternetConnection());
    Result<UserModel> result = guard([&] { return decodeProfile(response); });
    // The decoder may have signed out meanwhile ("Unauthenticated"). The
    // profile names the account that owns this session's answers.
    if (result.isSuccess() && (cache = ResponseCache::registered())) {
        // The account is bound before its answer is stored. A profile without an id is stored too,
        // but binds nothing.
        if (result.value().id)
            cache->bindAccount(QString::number(*result.value().id));
        cache->store(profilePath, response);
    }
    co_return result;
}

QCoro::Task<> SharedRemoteDatasources::logout()
{
    try {
        co_await RestApiService::post(QStringLiteral("logout"));
    } catch (const std::exception &) {
        // The local sign-out goes on whatever happened here.
    }
}

// Accepts true, the integer 1, and the strings "1" and "true" in any case. So "TRUE" gives true,
// while 2, 1.0, "yes", null and a missing value give false.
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
    // Holds a copy because body ends with the try block. It stays empty after an error or when the
    // path is missing, and reviewFlag then gives false.
    std::optional<boost::json::value> found;
    try {
        const ApiResponse response = co_await RestApiService::get(QStringLiteral("is-in-review"));
        const boost::json::value body = ApiResponseHandler::decodeJson(response);
        if (const auto *v = ApiResponseHandler::_getNestedJsonValue(body, QStringLiteral("data.is_reviewing")))
            found = *v;
    } catch (const std::exception &e) {
        qCInfo(lcNet).noquote() << "Couldn't ask whether the platform is in review: " + QString::fromUtf8(e.what());
    }
    qCInfo(lcNet).noquote() << "value is: " + (found ? jsonToText(*found) : QStringLiteral("null"));
    co_return reviewFlag(found ? &*found : nullptr);
}

namespace {
// A failed catalogue call goes to the development log as well.
template<class T>
Result<T> logged(Result<T> result, const char *operation)
{
    if (result.isFailure())
        qCInfo(lcNet).noquote() << QLatin1String(operation) + QStringLiteral(": ") + result.failure().message;
    return result;
}
} // namespace

// Flags that are off are left out, not sent as 0: with only free set, the query is offset=0,
// limit=10, free=1. bundle is not sent, since fetchClasses turns it into the path.
RestApiService::Query SharedRemoteDatasources::classesQuery(const ClassesOptions &options)
{
    const QString one = QStringLiteral("1");
    RestApiService::Query query{{QStringLiteral("offset"), QString::number(options.offset)},
                                {QStringLiteral("limit"), QStringLiteral("10")}};
    if (options.upcoming)
        query.append({QStringLiteral("upcoming"), one});
    if (options.free)
        query.append({QStringLiteral("free"), one});
    if (options.discount)
        query.append({QStringLiteral("discount"), one});
    if (options.downloadable)
        query.append({QStringLiteral("downloadable"), one});
    if (options.reward)
        query.append({QStringLiteral("reward"), one});
    if (options.sort)
        query.append({QStringLiteral("sort"), *options.sort});
    // Each value gets its own index: two values a and b become filter_option[0]=a and
    // filter_option[1]=b. An empty list adds nothing.
    if (options.filterOption) {
        for (qsizetype i = 0; i < options.filterOption->size(); ++i)
            query.append({QStringLiteral("filter_option[%1]").arg(i), options.filterOption->at(i).toString()});
    }
    return query;
}

QCoro::Task<Result<QList<CourseModel>>> SharedRemoteDatasources::fetchClasses(ClassesOptions options,
                                                                              Kept<QList<CourseModel>> kept)
{
    // The path and the place of the list in the answer depend on the same flag and must change
    // together.
    const QString path = options.bundle ? QStringLiteral("bundles") : QStringLiteral("courses");
    const QString at = options.bundle ? QStringLiteral("data.bundles") : QStringLiteral("data");
    co_return logged(co_await getListCached<CourseModel>(path, classesQuery(options), &CourseModel::fromJson, at, kept),
                     "fetchClasses");
}

QCoro::Task<Result<QList<CourseModel>>> SharedRemoteDatasources::fetchFeaturedCourses(Kept<QList<CourseModel>> kept)
{
    co_return logged(co_await getListCached<CourseModel>(QStringLiteral("featured-courses"), {},
                                                         &CourseModel::fromJson, QStringLiteral("data"), kept),
                     "fetchFeaturedCourses");
}

QCoro::Task<Result<QList<Datum>>> SharedRemoteDatasources::fetchPackages(Kept<QList<Datum>> kept)
{
    co_return logged(co_await getListCached<Datum>(QStringLiteral("pakages"), {}, &Datum::fromJson,
                                                   QStringLiteral("data"), kept),
                     "fetchPackages");
}

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/blogs/blog_remote_datasource.h"

#include "core/utils/json_reader.h"
#include "core/utils/logging.h"

#include <QtDebug>

namespace lumora {

namespace json = boost::json;

namespace {

// Why an answer is not a success, or nothing when it is one: its status
// first, as for every answer, then its "success", which must be the
// boolean true.
std::optional<Failure> refusalOf(const ApiResponse &response, const json::value &body)
{
    // The status decides first: an error status is a failure even when the body says "success":
    // true.
    if (!ApiResponseHandler::isSuccess(response.statusCode))
        return ApiResponseHandler::listFailure(response.statusCode, body);
    // A body that is not an object counts as having no "success" and is refused. The callers rely
    // on this when they call get_object without a check of their own.
    const json::value *success = body.is_object() ? body.get_object().if_contains("success") : nullptr;
    // The number 1 or the text "true" is refused as well.
    if (!success || !success->is_bool() || !success->get_bool())
        return ValidationFailure(ApiResponseHandler::serverMessage(body, FailureMessages::validation));
    return std::nullopt;
}

} // namespace

// The null argument stands where other data sources pass their connectivity service.
BlogRemoteDatasource::BlogRemoteDatasource(QObject *parent) : RemoteDatasource(nullptr, parent)
{
}

// Tells a bad answer from a bad element: a refused answer or a "data" that is not a list is a
// failure, while an element that cannot be decoded just shortens a successful page.
template<class R> Result<QList<R>> BlogRemoteDatasource::decodePage(const ApiResponse &response)
{
    // Outside the try below on purpose: a body that is not JSON must reach the guard as an
    // exception and not pass for a short page.
    const json::value body = ApiResponseHandler::decodeJson(response);
    if (std::optional<Failure> refused = refusalOf(response, body))
        return *refused;
    const json::value *data = body.get_object().if_contains("data");
    if (!data || !data->is_array())
        return ParsingFailure(FailureMessages::expectedList);
    QList<R> page;
    // With ten elements of which the fourth is bad, the result is a success with three; the six
    // after it are not tried.
    try {
        for (const json::value &element : data->get_array()) {
            if (!element.is_object())
                throw DecodingError(std::string("data: expected array of objects, got ") + jsonKindName(element));
            page.append(R::fromJson(element.get_object()));
        }
    } catch (const std::exception &e) {
        // What came before the bad element stands.
        qCInfo(lcBlog).noquote() << "Blog page cut short:" << e.what();
    }
    return page;
}

// The template's body is in this source file, so other files can link to these two instantiations;
// a further record type needs its own line here.
template Result<QList<BlogModel>> BlogRemoteDatasource::decodePage<BlogModel>(const ApiResponse &);
template Result<QList<BasicModel>> BlogRemoteDatasource::decodePage<BasicModel>(const ApiResponse &);

Result<QString> BlogRemoteDatasource::decodeWrite(const ApiResponse &response)
{
    const json::value body = ApiResponseHandler::decodeJson(response);
    if (std::optional<Failure> refused = refusalOf(response, body))
        return *refused;
    const json::value *message = body.get_object().if_contains("message");
    // A message that is not a text is converted and not refused, because the write itself has
    // succeeded.
    return message && !message->is_null() ? jsonToText(*message) : QString();
}

QCoro::Task<Result<QList<BlogModel>>> BlogRemoteDatasource::getBlog(qint64 offset, Kept<QList<BlogModel>> kept)
{
    // Built before the co_await: g++ 12 cannot keep a braced list across it.
    RestApiService::Query query;
    // The offset counts articles, not pages: with a page size of 10, the third page starts at 20.
    query.append({QStringLiteral("offset"), QString::number(offset)});
    query.append({QStringLiteral("limit"), QString::number(pageSize)});
    co_return co_await cachedGet<QList<BlogModel>>(QStringLiteral("blogs"), query, &decodePage<BlogModel>, kept);
}

QCoro::Task<Result<QList<BasicModel>>> BlogRemoteDatasource::categories()
{
    co_return co_await guarded([this]() -> QCoro::Task<Result<QList<BasicModel>>> {
        co_return decodePage<BasicModel>(
            co_await RestApiService::get(QStringLiteral("blogs/categories"), {}, &m_loads));
    });
}

QCoro::Task<Result<QString>> BlogRemoteDatasource::saveComments(qint64 blogId, std::optional<qint64> replyId,
                                                                QString comment)
{
    json::object body;
    body["item_id"] = blogId;
    body["item_name"] = "blog";
    body["comment"] = toJsonString(comment);
    // The key is sent in both cases, with null marking a new comment and an id marking a reply.
    body["reply_id"] = replyId ? json::value(*replyId) : json::value(nullptr);
    co_return co_await write(QStringLiteral("panel/comments"), std::move(body));
}

QCoro::Task<Result<QString>> BlogRemoteDatasource::reportComments(qint64 commentId, QString message)
{
    json::object body;
    body["message"] = toJsonString(message);
    // The comment is named by the path, so the body carries just the message.
    co_return co_await write(QStringLiteral("panel/comments/%1/report").arg(commentId), std::move(body));
}

// The common path of both writes. The parameters are taken by value so that the coroutine owns
// them while it is suspended.
QCoro::Task<Result<QString>> BlogRemoteDatasource::write(QString path, json::object body)
{
    // The lambda captures path and body by reference. That holds because the result is awaited
    // here, which keeps this coroutine's frame alive until the request is done; handing the inner
    // task out without awaiting it would leave the references dangling.
    co_return co_await guarded(
        [&]() -> QCoro::Task<Result<QString>> { co_return decodeWrite(co_await RestApiService::post(path, body)); });
}

} // namespace lumora

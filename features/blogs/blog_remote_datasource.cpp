#include "features/blogs/blog_remote_datasource.h"

#include "core/services/remote_datasource.h"
#include "core/services/rest_api_service.h"
#include "core/utils/json_reader.h"
#include "core/utils/logging.h"
#include "core/utils/toast_utils.h"

#include <QtDebug>

namespace lumora {

namespace json = boost::json;

namespace {

// The answer as a JSON object, or none when it is no JSON object.
std::optional<json::object> parseObject(const QString &body)
{
    json::error_code ec;
    json::value v = json::parse(body.toStdString(), ec);
    if (ec || !v.is_object())
        return std::nullopt;
    return std::move(v.as_object());
}

bool successIn(const json::object &o)
{
    const json::value *success = o.if_contains("success");
    return success && success->is_bool() && success->get_bool();
}

} // namespace

template<class R> QList<R> BlogRemoteDatasource::decodeList(const QString &body)
{
    QList<R> out;
    const auto root = parseObject(body);
    if (!root || !successIn(*root))
        return out;
    const json::value *data = root->if_contains("data");
    if (!data || !data->is_array())
        return out;
    try {
        for (const json::value &element : data->as_array()) {
            if (!element.is_object())
                throw DecodingError(std::string("data: expected array of objects, got ") + jsonKindName(element));
            out.append(R::fromJson(element.as_object()));
        }
    } catch (const std::exception &e) {
        // What came before the bad element stands.
        qCInfo(lcBlog).noquote() << "Blog page cut short:" << e.what();
    }
    return out;
}

template QList<BlogModel> BlogRemoteDatasource::decodeList<BlogModel>(const QString &);
template QList<BasicModel> BlogRemoteDatasource::decodeList<BasicModel>(const QString &);

bool BlogRemoteDatasource::isSuccess(const QString &body, QString *message)
{
    const auto root = parseObject(body);
    if (!root || !successIn(*root))
        return false;
    if (message) {
        const json::value *m = root->if_contains("message");
        *message = m && !m->is_null() ? jsonToText(*m) : QString();
    }
    return true;
}

QCoro::Task<QList<BlogModel>> BlogRemoteDatasource::getBlog(qint64 offset, Kept<QList<BlogModel>> kept)
{
    // Built before the co_await: g++ 12 cannot keep a braced list across it.
    RestApiService::Query query;
    query.append({QStringLiteral("offset"), QString::number(offset)});
    query.append({QStringLiteral("limit"), QString::number(pageSize)});
    // Kept pages are shown offline; no connectivity question, as before.
    const Result<QList<BlogModel>> page = co_await fetchCached<QList<BlogModel>>(
        QStringLiteral("blogs"), query,
        [](const ApiResponse &response) -> Result<QList<BlogModel>> { return decodeList<BlogModel>(response.body); },
        kept, {}, &m_loads);
    if (page.isFailure()) {
        qCInfo(lcBlog).noquote() << "Blog page not loaded:" << page.failure().message;
        co_return {};
    }
    co_return page.value();
}

QCoro::Task<QList<BasicModel>> BlogRemoteDatasource::categories()
{
    QString body;
    try {
        body = (co_await RestApiService::get(QStringLiteral("blogs/categories"), {}, &m_loads)).body;
    } catch (const std::exception &e) {
        qCInfo(lcBlog).noquote() << "Blog categories not loaded:" << e.what();
        co_return {};
    }
    co_return decodeList<BasicModel>(body);
}

QCoro::Task<bool> BlogRemoteDatasource::saveComments(qint64 blogId, std::optional<qint64> replyId, QString comment)
{
    json::object body;
    body["item_id"] = blogId;
    body["item_name"] = "blog";
    body["comment"] = toJsonString(comment);
    body["reply_id"] = replyId ? json::value(*replyId) : json::value(nullptr);
    co_return co_await postWithToast(QStringLiteral("panel/comments"), std::move(body));
}

QCoro::Task<bool> BlogRemoteDatasource::reportComments(qint64 commentId, QString message)
{
    json::object body;
    body["message"] = toJsonString(message);
    co_return co_await postWithToast(QStringLiteral("panel/comments/%1/report").arg(commentId), std::move(body));
}

QCoro::Task<bool> BlogRemoteDatasource::postWithToast(QString path, json::object body)
{
    QString answer;
    try {
        answer = (co_await RestApiService::post(path, body)).body;
    } catch (const std::exception &e) {
        qCInfo(lcBlog).noquote() << "Blog request not sent:" << e.what();
        co_return false;
    }
    QString message;
    if (!isSuccess(answer, &message))
        co_return false;
    ToastUtils::showSuccess(message);
    co_return true;
}

} // namespace lumora

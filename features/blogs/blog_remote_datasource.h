#pragma once

#include "features/blogs/basic_model.h"
#include "core/services/kept.h"
#include "features/blogs/blog_model.h"
#include "core/services/request_scope.h"

#include <QObject>
#include <optional>
#include <qcoro/qcorotask.h>

namespace lumora {

// The blog's requests. Unlike the other data sources it asks nothing about
// connectivity and returns plain values: every failure yields what was
// decoded before it (possibly nothing) or false, and never a toast of its
// own. Only the writes show a success toast.
class BlogRemoteDatasource : public QObject
{
    Q_OBJECT
public:
    static constexpr int pageSize = 10;

    using QObject::QObject;

    // GET blogs?offset=N&limit=10. An article that fails to decode ends the
    // page: the ones before it are returned. The page kept from an earlier
    // load goes to `kept` first, and stands when the server cannot be reached.
    QCoro::Task<QList<BlogModel>> getBlog(qint64 offset, Kept<QList<BlogModel>> kept = {});
    // GET blogs/categories.
    QCoro::Task<QList<BasicModel>> categories();
    // POST panel/comments; `replyId` none for a new comment (sent as null).
    QCoro::Task<bool> saveComments(qint64 blogId, std::optional<qint64> replyId, QString comment);
    // POST panel/comments/{id}/report.
    QCoro::Task<bool> reportComments(qint64 commentId, QString message);

    // The decoding steps, apart from the request.
    template<class R> static QList<R> decodeList(const QString &body);
    // True when `success` is the boolean true; `message` gets its text form.
    static bool isSuccess(const QString &body, QString *message = nullptr);

    // Ends the page and category loads still running (the blog's close
    // hook); destroying the data source does the same.
    void cancelLoads() { m_loads.cancel(); }

private:
    RequestScope m_loads;
    QCoro::Task<bool> postWithToast(QString path, boost::json::object body);
};

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/services/remote_datasource.h"
#include "features/blogs/basic_model.h"
#include "features/blogs/blog_model.h"

#include <optional>

namespace lumora {

// The blog's requests, on the common shape of the data sources with two
// differences. It asks nothing about connectivity: every request goes out,
// and a page kept from an earlier load stands when the server cannot be
// reached. And the server's answers carry "success": only the boolean true
// is a success (anything else is a ValidationFailure with the server's
// message), checked after the status like every other answer.
class BlogRemoteDatasource : public RemoteDatasource
{
    Q_OBJECT
public:
    static constexpr int pageSize = 10;

    explicit BlogRemoteDatasource(QObject *parent = nullptr);

    // GET blogs?offset=N&limit=10, the articles at "data". An article that
    // fails to decode ends the page: the ones before it are the result. The
    // page kept from an earlier load goes to `kept` first.
    QCoro::Task<Result<QList<BlogModel>>> getBlog(qint64 offset, Kept<QList<BlogModel>> kept = {});
    // GET blogs/categories, likewise.
    QCoro::Task<Result<QList<BasicModel>>> categories();
    // POST panel/comments; `replyId` none for a new comment (sent as null).
    // The result is the answer's "message" in its text form (empty when
    // absent), for the success toast.
    QCoro::Task<Result<QString>> saveComments(qint64 blogId, std::optional<qint64> replyId, QString comment);
    // POST panel/comments/{id}/report; the result as for saveComments.
    QCoro::Task<Result<QString>> reportComments(qint64 commentId, QString message);

    // The decoding of the answers, apart from the requests. A body that is
    // not JSON raises ResponseFormatError (for the guard).
    template<class R> static Result<QList<R>> decodePage(const ApiResponse &response);
    static Result<QString> decodeWrite(const ApiResponse &response);

private:
    QCoro::Task<Result<QString>> write(QString path, boost::json::object body);
};

} // namespace lumora

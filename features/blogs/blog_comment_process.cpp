// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/blogs/blog_comment_process.h"

#include "core/utils/logging.h"

#include <QSet>
#include <QtConcurrent/QtConcurrentRun>
#include <QtDebug>

namespace lumora {

BlogModel blogCommentProcess(const BlogModel &article)
{
    // What a toJson/fromJson round trip gives: every kept field comes back
    // as it was, but the badges, which are never written. Copied directly,
    // the texts stay shared instead of being encoded and decoded again
    // (5,000 comments: tens of milliseconds and as many megabytes).
    BlogModel copy = article;
    copy.badges.reset();
    if (!article.comments || !copy.comments)
        return copy;
    // One pass over the replies, one over the comments; a reply without an
    // id matches the comments without one.
    QSet<qint64> replyIds;
    bool replyWithoutId = false;
    for (const Comments &comment : *article.comments) {
        if (!comment.replies)
            continue;
        for (const Replies &reply : *comment.replies) {
            if (reply.id)
                replyIds.insert(*reply.id);
            else
                replyWithoutId = true;
        }
    }
    if (replyIds.isEmpty() && !replyWithoutId)
        return copy;
    copy.comments->removeIf([&](const Comments &c) { return c.id ? replyIds.contains(*c.id) : replyWithoutId; });
    return copy;
}

QFuture<std::optional<BlogModel>> blogCommentProcessAsync(BlogModel article)
{
    return QtConcurrent::run([article = std::move(article)]() -> std::optional<BlogModel> {
        try {
            return blogCommentProcess(article);
        } catch (const std::exception &e) {
            qCInfo(lcBlog).noquote() << "Replies not separated:" << e.what();
            return std::nullopt;
        }
    });
}

} // namespace lumora

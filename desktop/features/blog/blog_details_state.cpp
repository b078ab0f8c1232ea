// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/blog/blog_details_state.h"

#include "core/service_registry.h"
#include "features/blogs/blog_comment_process.h"
#include "features/blogs/blog_views.h"
#include "features/shared/current_user_controller.h"

#include <QQuickItem>

namespace lumora {

// Shows an article in two stages. open() publishes the article as it arrived and starts the reply
// separation; when the watcher finishes, setBlog() replaces article and comments with the
// separated version. newComment() and commentAt() build sheet targets from whichever version is
// current.
BlogDetailsState::BlogDetailsState(QObject *parent) : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcherBase::finished, this, [this] {
        // A failed separation leaves the article as it arrived.
        if (m_watcher.future().resultCount() > 0) {
            if (const std::optional<BlogModel> separated = m_watcher.result())
                setBlog(*separated);
        }
        emit separatingChanged();
    });
}

BlogDetailsState::~BlogDetailsState()
{
    // The worker shares nothing with this object; its result is dropped.
    m_watcher.disconnect(this);
}

QVariantMap BlogDetailsState::article() const
{
    return m_blog ? BlogViews::article(*m_blog) : QVariantMap();
}

CommentTarget BlogDetailsState::newComment() const
{
    return CommentTarget::newComment(m_blog ? m_blog->id : std::nullopt);
}

CommentTarget BlogDetailsState::commentAt(int row) const
{
    const QList<Comments> &comments = m_comments.items();
    // A row out of range gives no id, yet about() still marks the target as a reply, so it cannot
    // turn into a new comment.
    const std::optional<qint64> commentId =
        row >= 0 && row < comments.size() ? comments.at(row).id : std::nullopt;
    return CommentTarget::about(m_blog ? m_blog->id : std::nullopt, commentId);
}

void BlogDetailsState::setBlog(const BlogModel &blog)
{
    m_blog = blog;
    // The comment list is filled before blogChanged, so listeners find article and comments in
    // step. A missing list clears the old rows.
    m_comments.setItems(blog.comments.value_or(QList<Comments>()));
    emit blogChanged();
}

void BlogDetailsState::openAfterFirstFrame(QQuickItem *view, const QVariant &argument)
{
    ServiceRegistry::instance().afterNextFrame(view ? static_cast<QObject *>(view) : this,
                                               [this, argument] { open(argument); });
}

void BlogDetailsState::open(const QVariant &argument)
{
    // canConvert() alone would also accept types with a registered conversion; the metaType() test
    // admits only a BlogModel itself.
    if (argument.canConvert<BlogModel>() && argument.metaType() == QMetaType::fromType<BlogModel>())
        setBlog(argument.value<BlogModel>());
    auto &registry = ServiceRegistry::instance();
    // Asked first so that an unregistered controller counts as signed out.
    const bool signedIn = registry.isRegistered<CurrentUserController>()
        && registry.find<CurrentUserController>()->signedIn();
    if (signedIn != m_isLogin) {
        m_isLogin = signedIn;
        emit isLoginChanged();
    }
    if (m_blog) {
        // A new future replaces the watched one, so the result of an earlier open() no longer
        // reaches the handler.
        m_watcher.setFuture(blogCommentProcessAsync(*m_blog));
        emit separatingChanged();
    }
}

} // namespace lumora

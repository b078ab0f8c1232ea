// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop/features/blog/comment_target.h"
#include "features/blogs/blog_list_models.h"
#include "features/blogs/blog_model.h"

#include <QFutureWatcher>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQuickItem;

namespace lumora {

// What the article page keeps while it is open: the article (from the
// route's argument, replaced once its replies have been separated on a
// worker) and whether a student is signed in.
class BlogDetailsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasBlog READ hasBlog NOTIFY blogChanged)
    Q_PROPERTY(QVariantMap article READ article NOTIFY blogChanged)
    // What the comment panel's sheet writes: a new comment on the article.
    Q_PROPERTY(lumora::CommentTarget newComment READ newComment NOTIFY blogChanged)
    Q_PROPERTY(lumora::CommentListModel *comments READ comments CONSTANT)
    Q_PROPERTY(bool isLogin READ isLogin NOTIFY isLoginChanged)
    Q_PROPERTY(bool separating READ separating NOTIFY separatingChanged)
public:
    explicit BlogDetailsState(QObject *parent = nullptr);
    ~BlogDetailsState() override;

    const std::optional<BlogModel> &blog() const { return m_blog; }
    bool hasBlog() const { return m_blog.has_value(); }
    QVariantMap article() const;
    CommentTarget newComment() const;
    // The comment of `row` in `comments`, to reply to or report.
    Q_INVOKABLE lumora::CommentTarget commentAt(int row) const;
    CommentListModel *comments() { return &m_comments; }
    bool isLogin() const { return m_isLogin; }
    bool separating() const { return m_watcher.isRunning(); }

    // After the view's first frame: reads the argument, the sign-in and
    // starts the reply separation.
    Q_INVOKABLE void openAfterFirstFrame(QQuickItem *view, const QVariant &argument);
    // The same steps at once. An argument that is no article leaves the
    // page empty.
    void open(const QVariant &argument);

signals:
    void blogChanged();
    void isLoginChanged();
    void separatingChanged();

private:
    void setBlog(const BlogModel &blog);

    std::optional<BlogModel> m_blog;
    bool m_isLogin = false;
    CommentListModel m_comments;
    QFutureWatcher<std::optional<BlogModel>> m_watcher;
};

} // namespace lumora

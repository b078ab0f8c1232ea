// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/blogs/blog_model.h"

#include "core/utils/json_fields.h"

namespace lumora {

// Turns articles, their comments and the replies to them into records and back, with one field
// table per type serving both directions. The types nest: an article holds comments, and a comment
// holds its replies, its user and a short form of the article. The nesting ends there, since
// replies hold no replies and the short form has no comments.
const auto kBlogFields = std::tuple{
    field("id", &Blog::id),
    field("title", &Blog::title),
    field("image", &Blog::image),
    field("description", &Blog::description),
    field("created_at", &Blog::createdAt),
    field("author", &Blog::author),
    field("comment_count", &Blog::commentCount),
    field("category", &Blog::category),
};

Blog Blog::fromJson(const boost::json::object &json)
{
    return readRecord<Blog>(json, "Blog", kBlogFields);
}

boost::json::object Blog::toJson() const
{
    return writeRecord(*this, kBlogFields);
}

const auto kRepliesFields = std::tuple{
    field("id", &Replies::id),           field("comment_user_type", &Replies::commentUserType),
    field("user", &Replies::user),       field("create_at", &Replies::createAt),
    field("comment", &Replies::comment),
};

Replies Replies::fromJson(const boost::json::object &json)
{
    return readRecord<Replies>(json, "Replies", kRepliesFields);
}

boost::json::object Replies::toJson() const
{
    return writeRecord(*this, kRepliesFields);
}

// "blog" is the short Blog, not BlogModel, so a comment cannot bring a further list of comments
// with it.
const auto kCommentsFields = std::tuple{
    field("id", &Comments::id),
    field("status", &Comments::status),
    field("comment_user_type", &Comments::commentUserType),
    field("create_at", &Comments::createAt),
    field("comment", &Comments::comment),
    field("blog", &Comments::blog),
    field("user", &Comments::user),
    field("replies", &Comments::replies),
};

Comments Comments::fromJson(const boost::json::object &json)
{
    return readRecord<Comments>(json, "Comments", kCommentsFields);
}

boost::json::object Comments::toJson() const
{
    return writeRecord(*this, kCommentsFields);
}

// The badges are read but left out of toJson, so a round trip loses them. BlogListModel::article
// restores them from its card, and blogCommentProcess clears them to match.
const auto kBlogModelFields = std::tuple{
    field("id", &BlogModel::id),
    field("title", &BlogModel::title),
    field("image", &BlogModel::image),
    field("description", &BlogModel::description),
    field("content", &BlogModel::content),
    field("created_at", &BlogModel::createdAt),
    field("locale", &BlogModel::locale),
    field("author", &BlogModel::author),
    field("comment_count", &BlogModel::commentCount),
    field("comments", &BlogModel::comments),
    field("category", &BlogModel::category),
    field("badges", &BlogModel::badges).notWritten(),
};

// An exception raised here while a page is decoded ends that page in
// BlogRemoteDatasource::decodePage.
BlogModel BlogModel::fromJson(const boost::json::object &json)
{
    return readRecord<BlogModel>(json, "BlogModel", kBlogModelFields);
}

// BlogListModel stores this output as its copy of the whole article, so a field left out here is
// also missing when the article is opened from the list.
boost::json::object BlogModel::toJson() const
{
    return writeRecord(*this, kBlogModelFields);
}

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/blogs/blog_model.h"

#include "core/utils/json_reader.h"

namespace lumora {

Blog Blog::fromJson(const boost::json::object &json)
{
    const JsonReader r(json, "Blog");
    Blog b;
    b.id = r.integer("id");
    b.title = r.text("title");
    b.image = r.text("image");
    b.description = r.text("description");
    b.createdAt = r.integer("created_at");
    b.author = r.record<UserModel>("author");
    b.commentCount = r.integer("comment_count");
    b.category = r.text("category");
    return b;
}

boost::json::object Blog::toJson() const
{
    JsonWriter w;
    w.put("id", id)
        .put("title", title)
        .put("image", image)
        .put("description", description)
        .put("created_at", createdAt)
        .putRecordIfPresent("author", author)
        .put("comment_count", commentCount)
        .put("category", category);
    return w.take();
}

Replies Replies::fromJson(const boost::json::object &json)
{
    const JsonReader r(json, "Replies");
    Replies p;
    p.id = r.integer("id");
    p.commentUserType = r.text("comment_user_type");
    p.user = r.record<UserModel>("user");
    p.createAt = r.integer("create_at");
    p.comment = r.text("comment");
    return p;
}

boost::json::object Replies::toJson() const
{
    JsonWriter w;
    w.put("id", id)
        .put("comment_user_type", commentUserType)
        .putRecordIfPresent("user", user)
        .put("create_at", createAt)
        .put("comment", comment);
    return w.take();
}

Comments Comments::fromJson(const boost::json::object &json)
{
    const JsonReader r(json, "Comments");
    Comments c;
    c.id = r.integer("id");
    c.status = r.text("status");
    c.commentUserType = r.text("comment_user_type");
    c.createAt = r.integer("create_at");
    c.comment = r.text("comment");
    c.blog = r.record<Blog>("blog");
    c.user = r.record<UserModel>("user");
    c.replies = r.list<Replies>("replies");
    return c;
}

boost::json::object Comments::toJson() const
{
    JsonWriter w;
    w.put("id", id)
        .put("status", status)
        .put("comment_user_type", commentUserType)
        .put("create_at", createAt)
        .put("comment", comment)
        .putRecordIfPresent("blog", blog)
        .putRecordIfPresent("user", user)
        .putListIfPresent("replies", replies);
    return w.take();
}

BlogModel BlogModel::fromJson(const boost::json::object &json)
{
    const JsonReader r(json, "BlogModel");
    BlogModel b;
    b.id = r.integer("id");
    b.title = r.text("title");
    b.image = r.text("image");
    b.description = r.text("description");
    b.content = r.text("content");
    b.createdAt = r.integer("created_at");
    b.locale = r.text("locale");
    b.author = r.record<UserModel>("author");
    b.commentCount = r.integer("comment_count");
    b.comments = r.list<Comments>("comments");
    b.category = r.text("category");
    b.badges = r.list<CustomBadges>("badges");
    return b;
}

boost::json::object BlogModel::toJson() const
{
    JsonWriter w;
    w.put("id", id)
        .put("title", title)
        .put("image", image)
        .put("description", description)
        .put("content", content)
        .put("created_at", createdAt)
        .put("locale", locale)
        .putRecordIfPresent("author", author)
        .put("comment_count", commentCount)
        .putListIfPresent("comments", comments)
        .put("category", category);
    return w.take();
}

} // namespace lumora

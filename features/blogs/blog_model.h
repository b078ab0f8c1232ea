// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/auth/user_model.h"
#include "features/courses/course_model.h"

#include <boost/json.hpp>

#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

namespace lumora {

// The short form of an article, inside a comment.
struct Blog {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QString> image;
    std::optional<QString> description;
    std::optional<qint64> createdAt;
    std::optional<UserModel> author;
    std::optional<qint64> commentCount;
    std::optional<QString> category;

    static Blog fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

// An answer to a comment.
struct Replies {
    std::optional<qint64> id;
    std::optional<QString> commentUserType;
    std::optional<UserModel> user;
    std::optional<qint64> createAt; // the server spells it without "d"
    std::optional<QString> comment;

    static Replies fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

// A comment on an article.
struct Comments {
    std::optional<qint64> id;
    std::optional<QString> status;
    std::optional<QString> commentUserType;
    std::optional<qint64> createAt;
    std::optional<QString> comment;
    std::optional<Blog> blog;
    std::optional<UserModel> user;
    std::optional<QList<Replies>> replies;

    static Comments fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

// An article of the blog.
struct BlogModel {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QString> image;
    std::optional<QString> description; // HTML
    std::optional<QString> content; // HTML
    std::optional<qint64> createdAt;
    std::optional<QString> locale;
    std::optional<UserModel> author;
    std::optional<qint64> commentCount;
    std::optional<QList<Comments>> comments;
    std::optional<QString> category;
    std::optional<QList<CustomBadges>> badges; // decoded, never written back

    static BlogModel fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

} // namespace lumora

Q_DECLARE_METATYPE(lumora::BlogModel)

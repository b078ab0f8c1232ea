// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/blogs/blog_model.h"

#include <QColor>
#include <QVariantMap>

namespace lumora {

// What the blog's views read, as plain maps; absent texts are empty and
// absent times 0.
struct BlogViews {
    // {fullName, avatar, roleName}
    static QVariantMap user(const std::optional<UserModel> &user);
    // The list card: {id, title, image, description, createdAt, author,
    // commentCount, hasBadge, badgeTitle, badgeIcon, badgeColor,
    // badgeBackground}. badgeIcon is the full address (empty without icon).
    static QVariantMap card(const BlogModel &article);
    // The article page: {id, title, image, content, createdAt, category,
    // hasAuthor, author}.
    static QVariantMap article(const BlogModel &article);
    // A comment card: {id, text, createAt, user, replies: [{id, text,
    // createAt, user}]}.
    static QVariantMap comment(const Comments &comment);

    // The chip's title colour: "#RRGGBB..." read from its second to seventh
    // characters, opaque. Absent or malformed: white, readable on the
    // chip's ground.
    static QColor badgeTitleColor(const std::optional<QString> &color);
};

} // namespace lumora

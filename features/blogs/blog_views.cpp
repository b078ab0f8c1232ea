// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/blogs/blog_views.h"

#include "core/app_config.h"
#include "core/utils/color_utils.h"

#include <QVariantList>

namespace lumora {

// Flattens blog records into QVariantMaps whose entries the views look up by key. card and article
// nest the author through user, and comment uses user both for the commenter and for the writer of
// each reply; card also works out the badge's address and colours. The functions keep no state
// between calls, so they can be used in any order. An absent id becomes an invalid QVariant
// instead of 0, so it cannot be mistaken for a real one.
QVariantMap BlogViews::user(const std::optional<UserModel> &user)
{
    return {
        {QStringLiteral("fullName"), user ? user->fullName.value_or(QString()) : QString()},
        {QStringLiteral("avatar"), user ? user->avatar.value_or(QString()) : QString()},
        {QStringLiteral("roleName"), user ? user->roleName.value_or(QString()) : QString()},
    };
}

QColor BlogViews::badgeTitleColor(const std::optional<QString> &color)
{
    // Seven characters are the least that hold the leading mark and six digits, and the check also
    // keeps begin() + 7 below inside the string. Anything longer is cut: "#1A2B3C80" is read as
    // 1A2B3C.
    if (color && color->size() >= 7) {
        bool ok = false;
        const uint rgb = color->mid(1, 6).toUInt(&ok, 16);
        // toUInt accepts a sign or "0x"; six hex digits only.
        const bool hexOnly = std::all_of(color->begin() + 1, color->begin() + 7, [](QChar c) {
            return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f');
        });
        // Six hex digits fill only the low 24 bits, so the OR supplies full alpha: "#1A2B3C"
        // becomes 0xFF1A2B3C.
        if (ok && hexOnly)
            return QColor::fromRgb(QRgb(0xFF000000u | rgb));
    }
    return QColor(Qt::white);
}

QVariantMap BlogViews::card(const BlogModel &a)
{
    // The time goes in as a double, the number type of QML's JavaScript, exact for whole numbers
    // up to 2^53. Apart from hasBadge, the badge keys do not exist in the map until a badge is
    // found, so a view has to test hasBadge before reading them.
    QVariantMap m{
        {QStringLiteral("id"), a.id ? QVariant(*a.id) : QVariant()},
        {QStringLiteral("title"), a.title.value_or(QString())},
        {QStringLiteral("image"), a.image.value_or(QString())},
        {QStringLiteral("description"), a.description.value_or(QString())},
        {QStringLiteral("createdAt"), double(a.createdAt.value_or(0))},
        {QStringLiteral("author"), user(a.author)},
        // No count from the server reads as none.
        {QStringLiteral("commentCount"), QString::number(a.commentCount.value_or(0))},
        {QStringLiteral("hasBadge"), false},
    };
    // Only the first entry is shown. An entry without a badge record still sets hasBadge, with
    // empty texts and the fallback title colour.
    if (a.badges && !a.badges->isEmpty()) {
        const std::optional<Badge> &badge = a.badges->first().badge;
        const std::optional<QString> icon = badge ? badge->icon : std::nullopt;
        m[QStringLiteral("hasBadge")] = true;
        m[QStringLiteral("badgeTitle")] = badge ? badge->title.value_or(QString()) : QString();
        // The base address is put before the icon by plain concatenation, with no slash added. An
        // empty icon must stay empty, or the view would get the bare base address as an image.
        m[QStringLiteral("badgeIcon")] = icon && !icon->isEmpty() ? AppConfig::current().badgeIconBaseUrl + *icon : QString();
        m[QStringLiteral("badgeColor")] = badgeTitleColor(badge ? badge->color : std::nullopt);
        m[QStringLiteral("badgeBackground")] =
            ColorUtils::getColorFromRGBString(badge ? badge->background.value_or(QString()) : QString());
    }
    return m;
}

QVariantMap BlogViews::article(const BlogModel &a)
{
    return {
        {QStringLiteral("id"), a.id ? QVariant(*a.id) : QVariant()},
        {QStringLiteral("title"), a.title.value_or(QString())},
        {QStringLiteral("image"), a.image.value_or(QString())},
        {QStringLiteral("content"), a.content.value_or(QString())},
        {QStringLiteral("createdAt"), double(a.createdAt.value_or(0))},
        {QStringLiteral("category"), a.category.value_or(QString())},
        {QStringLiteral("hasAuthor"), a.author.has_value()},
        {QStringLiteral("author"), user(a.author)},
    };
}

QVariantMap BlogViews::comment(const Comments &c)
{
    // Stays an empty list when there are no replies, so the view can iterate it without a test. A
    // reply's own map has no replies key: nesting ends at one level.
    QVariantList replies;
    if (c.replies) {
        for (const Replies &r : *c.replies) {
            replies << QVariantMap{
                {QStringLiteral("id"), r.id ? QVariant(*r.id) : QVariant()},
                {QStringLiteral("text"), r.comment.value_or(QString())},
                {QStringLiteral("createAt"), double(r.createAt.value_or(0))},
                {QStringLiteral("user"), user(r.user)},
            };
        }
    }
    return {
        {QStringLiteral("id"), c.id ? QVariant(*c.id) : QVariant()},
        {QStringLiteral("text"), c.comment.value_or(QString())},
        {QStringLiteral("createAt"), double(c.createAt.value_or(0))},
        {QStringLiteral("user"), user(c.user)},
        {QStringLiteral("replies"), replies},
    };
}

} // namespace lumora

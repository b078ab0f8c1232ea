// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/blogs/blog_list_models.h"

#include "core/utils/logging.h"
#include "features/blogs/blog_views.h"

#include <QtDebug>

namespace lumora {

namespace {

// Holds articles in two parallel lists: a light card for the list view and the whole article as
// compressed JSON. Row n of one list belongs to row n of the other, so both must grow and shrink
// together, inside the same begin and end calls. Appending fills both, data reads the card, and
// opening an article unpacks the JSON and puts back the badges, which the JSON lacks. The comment
// model at the end is simpler, keeping its records uncompressed.
BlogModel cardOf(const BlogModel &article)
{
    BlogModel card;
    card.id = article.id;
    card.title = article.title;
    card.image = article.image;
    card.description = article.description;
    card.createdAt = article.createdAt;
    if (article.author) {
        UserModel author;
        author.fullName = article.author->fullName;
        author.avatar = article.author->avatar;
        author.roleName = article.author->roleName;
        card.author = std::move(author);
    }
    card.commentCount = article.commentCount;
    card.badges = article.badges;
    return card;
}

// The result serves for comparison as well as storage: replaceFrom takes equal bytes to mean an
// unchanged article.
QByteArray pack(const BlogModel &article)
{
    QByteArray packed = qCompress(QByteArray::fromStdString(boost::json::serialize(article.toJson())));
    packed.squeeze(); // qCompress leaves room for the uncompressed size
    return packed;
}

} // namespace

QVariant BlogListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case ArticleRole: return BlogViews::card(m_items.at(index.row()));
    case ArgumentRole: return argument(index.row());
    }
    return {};
}

std::optional<BlogModel> BlogListModel::article(int row) const
{
    // Checked here as well as in data, since views can call argument with a row of their own.
    if (row < 0 || row >= m_items.size())
        return std::nullopt;
    try {
        const QByteArray text = qUncompress(m_packed.at(row));
        BlogModel whole = BlogModel::fromJson(boost::json::parse(std::string_view(text.data(), text.size())).as_object());
        // toJson leaves the badges out; the card keeps them.
        whole.badges = m_items.at(row).badges;
        return whole;
    } catch (const std::exception &e) {
        // Written by append from a decoded record: not expected to fail.
        qCWarning(lcBlog).noquote() << "Held article not decoded:" << e.what();
        // The card stands in for the whole article, so the page still opens with title and author
        // but without content or comments.
        return m_items.at(row);
    }
}

QVariant BlogListModel::argument(int row) const
{
    const std::optional<BlogModel> whole = article(row);
    return whole ? QVariant::fromValue(*whole) : QVariant();
}

QHash<int, QByteArray> BlogListModel::roleNames() const
{
    return {{ArticleRole, "article"}, {ArgumentRole, "argument"}};
}

void BlogListModel::append(const QList<BlogModel> &items)
{
    // An empty insertion would announce a last row before the first, which the model protocol does
    // not allow.
    if (items.isEmpty())
        return;
    // The last row is inclusive: with 10 articles held and 10 added, rows 10 to 19 are announced.
    beginInsertRows({}, int(m_items.size()), int(m_items.size() + items.size() - 1));
    for (const BlogModel &item : items) {
        m_items.append(cardOf(item));
        m_packed.append(pack(item));
    }
    endInsertRows();
    emit countChanged();
}

void BlogListModel::replaceFrom(int row, const QList<BlogModel> &items)
{
    // A row past the end becomes the end, which makes the call a plain append; a negative one
    // replaces everything.
    row = qBound(0, row, int(m_items.size()));
    QList<QByteArray> packed;
    packed.reserve(items.size());
    for (const BlogModel &item : items)
        packed.append(pack(item));
    // The whole tail is compared, not just as many rows as are given. With 30 held, row 10 and 10
    // fresh articles, 20 rows stand against 10, so the tail is replaced and 20 articles remain.
    // Equal bytes leave the view untouched, with no signal.
    if (packed == m_packed.mid(row))
        return;
    if (row < m_items.size()) {
        beginRemoveRows({}, row, int(m_items.size()) - 1);
        // Both lists are cut before endRemoveRows, as views may read the model again from then on.
        m_items.resize(row);
        m_packed.resize(row);
        endRemoveRows();
        emit countChanged();
    }
    append(items);
}

QVariant CommentListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // The view value is built from the record on each read; other roles give an invalid QVariant.
    if (role == CommentRole)
        return BlogViews::comment(m_items.at(index.row()));
    return {};
}

QHash<int, QByteArray> CommentListModel::roleNames() const
{
    return {{CommentRole, "comment"}};
}

} // namespace lumora

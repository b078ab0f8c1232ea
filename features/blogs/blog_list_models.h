// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/utils/record_list_model.h"
#include "features/blogs/blog_model.h"

#include <QtQml/qqmlregistration.h>

namespace lumora {

// The articles held by the blog list, in the server's order. Pages are
// appended, so the cards already shown stay as they are. A thousand
// articles with their comments would weigh some 15 MB as records: each is
// kept as what its card reads plus the whole article as compressed JSON,
// decoded again when its page opens.
class BlogListModel : public lumora::RecordListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by BlogsController")
public:
    enum Role {
        ArticleRole = Qt::UserRole + 1, // BlogViews::card
        ArgumentRole,                   // the BlogModel, for the article page (decoded on each read)
    };
    Q_ENUM(Role)

    using RecordListModel::RecordListModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The cards: each article without its content, comments, locale and
    // category, its author reduced to name, avatar and role.
    const QList<BlogModel> &items() const { return m_items; }
    // The article at `row` whole, as it was appended; none out of range.
    std::optional<BlogModel> article(int row) const;
    // The same for the views: the BlogModel the article page takes, or an
    // invalid QVariant.
    Q_INVOKABLE QVariant argument(int row) const;
    void append(const QList<BlogModel> &items);
    // The articles from `row` on replaced by `items` (a kept page by the
    // fresh one); nothing changes when they are the same.
    void replaceFrom(int row, const QList<BlogModel> &items);

protected:
    int itemCount() const override { return int(m_items.size()); }

private:
    QList<BlogModel> m_items;
    QList<QByteArray> m_packed; // BlogModel::toJson, serialized and compressed
};

// The comments of the shown article, each with its replies; replaced as a
// whole.
class CommentListModel : public lumora::RecordListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by BlogDetailsState")
public:
    enum Role {
        CommentRole = Qt::UserRole + 1, // BlogViews::comment
    };
    Q_ENUM(Role)

    using RecordListModel::RecordListModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Comments> &items() const { return m_items; }
    void setItems(const QList<Comments> &items) { replaceAll(m_items, items); }

protected:
    int itemCount() const override { return int(m_items.size()); }

private:
    QList<Comments> m_items;
};

} // namespace lumora

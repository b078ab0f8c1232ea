#include "features/blogs/blog_list_models.h"

#include "features/blogs/blog_views.h"

namespace lumora {

QVariant BlogListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const BlogModel &article = m_items.at(index.row());
    switch (role) {
    case ArticleRole: return BlogViews::card(article);
    case ArgumentRole: return QVariant::fromValue(article);
    }
    return {};
}

QHash<int, QByteArray> BlogListModel::roleNames() const
{
    return {{ArticleRole, "article"}, {ArgumentRole, "argument"}};
}

void BlogListModel::append(const QList<BlogModel> &items)
{
    if (items.isEmpty())
        return;
    beginInsertRows({}, int(m_items.size()), int(m_items.size() + items.size() - 1));
    m_items.append(items);
    endInsertRows();
    emit countChanged();
}

QVariant CommentListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == CommentRole)
        return BlogViews::comment(m_items.at(index.row()));
    return {};
}

QHash<int, QByteArray> CommentListModel::roleNames() const
{
    return {{CommentRole, "comment"}};
}

} // namespace lumora

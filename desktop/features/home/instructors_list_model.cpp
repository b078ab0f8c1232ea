// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/home/instructors_list_model.h"

namespace lumora {

// Presents a list of users to QML, either field by field through roles or as one map per row,
// which is also the form a dialog can take whole. Absent texts become empty strings in both forms,
// so delegates need no check for missing values. The rows change only as a whole, through
// setItems.
QVariantMap InstructorsListModel::instructorMap(const UserModel &user)
{
    return {{QStringLiteral("fullName"), user.fullName.value_or(QString())},
            {QStringLiteral("bio"), user.bio.value_or(QString())},
            {QStringLiteral("avatar"), user.avatar.value_or(QString())}};
}

QVariant InstructorsListModel::data(const QModelIndex &index, int role) const
{
    // Rejects an invalid, foreign or out-of-range index before at(), which requires a row within
    // the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const UserModel &user = m_items.at(index.row());
    switch (role) {
    case InstructorRole:
        return instructorMap(user);
    case Qt::DisplayRole:
    case FullNameRole:
        return user.fullName.value_or(QString());
    case BioRole:
        return user.bio.value_or(QString());
    case AvatarRole:
        return user.avatar.value_or(QString());
    default:
        return {};
    }
}

QHash<int, QByteArray> InstructorsListModel::roleNames() const
{
    // These names are what delegates bind to, so renaming one breaks the QML that uses it.
    return {{Qt::DisplayRole, "display"},
            {InstructorRole, "instructor"},
            {FullNameRole, "fullName"},
            {BioRole, "bio"},
            {AvatarRole, "avatar"}};
}

void InstructorsListModel::setItems(const QList<UserModel> &items)
{
    replaceAll(m_items, items);
}

} // namespace lumora

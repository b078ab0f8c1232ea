// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/utils/record_list_model.h"
#include "features/auth/user_model.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The instructors as the grid sees them; replaced as a whole.
class InstructorsListModel : public lumora::RecordListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by HomeDataController")
public:
    enum Role {
        InstructorRole = Qt::UserRole + 1, // {fullName, bio, avatar}, texts empty when absent
        FullNameRole,
        BioRole,
        AvatarRole,
    };
    Q_ENUM(Role)

    using RecordListModel::RecordListModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<UserModel> &items() const { return m_items; }
    void setItems(const QList<UserModel> &items);

    static QVariantMap instructorMap(const UserModel &user);

protected:
    int itemCount() const override { return int(m_items.size()); }

private:
    QList<UserModel> m_items;
};

} // namespace lumora

#pragma once

#include "features/auth/user_model.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The instructors as the grid sees them; replaced as a whole.
class InstructorsListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by HomeDataController")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        InstructorRole = Qt::UserRole + 1, // {fullName, bio, avatar}, texts empty when absent
        FullNameRole,
        BioRole,
        AvatarRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_items.size()); }
    const QList<UserModel> &items() const { return m_items; }
    void setItems(const QList<UserModel> &items);

    static QVariantMap instructorMap(const UserModel &user);

signals:
    void countChanged();

private:
    QList<UserModel> m_items;
};

} // namespace lumora

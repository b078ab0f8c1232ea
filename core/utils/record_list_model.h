// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// What the record lists that QML shows have in common: a row per record, a
// `count` for views, and a load that replaces the whole list at once.
// Models derive from `lumora::RecordListModel`, spelled in full: the QML
// type registrar matches a base by its name as written, and qmllint finds
// `count` only through it.
class RecordListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : count(); }
    int count() const { return itemCount(); }

signals:
    void countChanged();

protected:
    virtual int itemCount() const { return 0; }

    // Views reset once; `count` changes only when the size does. A list of
    // the same length (a refresh that replaces the kept answer, mostly with
    // the same records) changes the rows in place: the view keeps its
    // delegates and its scroll position.
    template <class Record>
    void replaceAll(QList<Record> &list, const QList<Record> &items)
    {
        if (!list.isEmpty() && items.size() == list.size()) {
            list = items;
            emit dataChanged(index(0), index(int(list.size()) - 1));
            return;
        }
        const bool countChanges = items.size() != list.size();
        beginResetModel();
        list = items;
        endResetModel();
        if (countChanges)
            emit countChanged();
    }
};

} // namespace lumora

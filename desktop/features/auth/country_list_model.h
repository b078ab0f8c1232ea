// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "config/country.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The countries a list view shows, replaced as a whole. `pending` marks the
// row whose country is the one marked on the country screen.
class CountryListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by DCountryScreenState")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        CountryRole = Qt::UserRole + 1,
        NameRole,
        ArabicNameRole,
        DialCodeRole,
        IsoCodeRole,
        FlagRole,
        FlagImageRole,
        PendingRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_countries.size()); }
    const QList<Country> &countries() const { return m_countries; }
    void setCountries(const QList<Country> &countries);
    // The ISO code of the marked country; an empty text marks none.
    void setPendingIsoCode(const QString &isoCode);

signals:
    void countChanged();

private:
    QList<Country> m_countries;
    QString m_pendingIso;
};

} // namespace lumora

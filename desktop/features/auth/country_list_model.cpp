// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/auth/country_list_model.h"

namespace lumora {

// Serves a flat list of countries to a Qt view, one role per value a row can show. Replacing the
// list resets the whole model, while moving the mark refreshes one role only. The mark is kept as
// an ISO code and compared in data(), so it carries over when the list is replaced.
int CountryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_countries.size());
}

QVariant CountryListModel::data(const QModelIndex &index, int role) const
{
    // Refuses invalid, foreign and out-of-range indexes, so at() below gets a row that exists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Country &c = m_countries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return c.nameText();
    case CountryRole:
        return QVariant::fromValue(c);
    case ArabicNameRole:
        return c.arabicNameText();
    case DialCodeRole:
        return c.dialCodeText();
    case IsoCodeRole:
        return c.isoCodeText();
    case FlagRole:
        return c.flagText();
    case FlagImageRole:
        return c.flagImage();
    case PendingRole:
        // An empty mark matches no row, not even a country whose ISO code is an empty text.
        return !m_pendingIso.isEmpty() && c.isoCode == m_pendingIso;
    }
    return {};
}

QHash<int, QByteArray> CountryListModel::roleNames() const
{
    return {
        {CountryRole, "country"},   {NameRole, "name"},       {ArabicNameRole, "arabicName"},
        {DialCodeRole, "dialCode"}, {IsoCodeRole, "isoCode"}, {FlagRole, "flag"},
        {FlagImageRole, "flagImage"}, {PendingRole, "pending"},
    };
}

void CountryListModel::setCountries(const QList<Country> &countries)
{
    beginResetModel();
    m_countries = countries;
    endResetModel();
    emit countChanged();
}

void CountryListModel::setPendingIsoCode(const QString &isoCode)
{
    if (isoCode == m_pendingIso)
        return;
    m_pendingIso = isoCode;
    // Both the old and the new marked row change, so the whole range is reported: rows 0 to 4 for
    // five countries. An empty model has no first or last index to report.
    if (!m_countries.isEmpty())
        emit dataChanged(index(0), index(int(m_countries.size()) - 1), {PendingRole});
}

} // namespace lumora

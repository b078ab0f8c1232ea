// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "config/country.h"
#include "desktop/features/auth/country_list_model.h"

#include <QObject>
#include <optional>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// What the country screen keeps while it is open: the visible countries,
// filtered on every change of the search text, and the country marked on
// this screen. Only a confirmation changes anything outside it.
class DCountryScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::CountryListModel *visibleCountries READ visibleCountries CONSTANT)
    Q_PROPERTY(bool hasPendingCountry READ hasPendingCountry NOTIFY pendingCountryChanged)
    Q_PROPERTY(lumora::Country pendingCountry READ pendingCountryValue NOTIFY pendingCountryChanged)
public:
    explicit DCountryScreenState(QObject *parent = nullptr);

    CountryListModel *visibleCountries() { return &m_visible; }
    const std::optional<Country> &pendingCountry() const { return m_pending; }
    bool hasPendingCountry() const { return m_pending.has_value(); }
    Country pendingCountryValue() const { return m_pending.value_or(Country{}); }

    // _onSearchChanged: at once, without any delay. The marked country is
    // kept, also when it is no longer visible.
    Q_INVOKABLE void onSearchChanged(const QString &text);
    // A tap on the card of a visible row: marks it, or unmarks it when it is
    // the marked country.
    Q_INVOKABLE void tap(int row);
    // Hands the marked country to sign-in and closes the screen. Does
    // nothing (false) unless a country with a dial code is marked.
    Q_INVOKABLE bool confirmSelection();

signals:
    void pendingCountryChanged();

private:
    CountryListModel m_visible;
    std::optional<Country> m_pending;
};

} // namespace lumora

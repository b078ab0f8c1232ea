// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/auth/d_country_screen_state.h"

#include "config/countries_list.h"
#include "core/routes/navigator.h"
#include "core/service_registry.h"
#include "desktop/features/auth/d_auth_controller.h"

namespace lumora {

// Keeps the choice made on the country screen apart from sign-in until it is confirmed. Searching
// replaces the visible rows, tap() turns a row into the marked country, and confirmSelection()
// hands that country to DAuthController and navigates back. The mark is a copy of the country, not
// a row number, so it stays right when the rows change.
DCountryScreenState::DCountryScreenState(QObject *parent) : QObject(parent)
{
    m_visible.setCountries(countriesList());
}

void DCountryScreenState::onSearchChanged(const QString &text)
{
    // Filters the full list each time, so deleting search text brings rows back.
    m_visible.setCountries(searchCountries(countriesList(), text));
}

void DCountryScreenState::tap(int row)
{
    if (row < 0 || row >= m_visible.count())
        return;
    const Country &tapped = m_visible.countries().at(row);
    if (m_pending && m_pending->isoCode == tapped.isoCode)
        m_pending.reset();
    else
        m_pending = tapped;
    m_visible.setPendingIsoCode(m_pending ? m_pending->isoCodeText() : QString());
    emit pendingCountryChanged();
}

bool DCountryScreenState::confirmSelection()
{
    if (!m_pending || !m_pending->dialCode)
        return false;
    ServiceRegistry::instance().find<DAuthController>()->updateSelectedCountry(*m_pending);
    Navigator::instance().back();
    return true;
}

} // namespace lumora

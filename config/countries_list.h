// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "config/country.h"

#include <QList>

namespace lumora {

// The supported countries, in their fixed order; built on first use and
// never changed. The first entry is the default choice of sign-in.
const QList<Country> &countriesList();

// The countries whose lower-cased English or Arabic name contains `query`,
// trimmed and lower-cased, in list order. An empty query keeps them all.
QList<Country> searchCountries(const QList<Country> &countries, const QString &query);

} // namespace lumora

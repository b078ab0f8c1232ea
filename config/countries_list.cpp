// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "config/countries_list.h"

namespace lumora {

// Keeps the supported countries in one shared list and filters a list by name, ignoring case and
// outer spaces.
const QList<Country> &countriesList()
{
    static const QList<Country> list{
        Country{QStringLiteral("Jordan"), QStringLiteral("الاردن"), QStringLiteral("962"), QStringLiteral("JO"),
                QStringLiteral("🇯🇴")},
        Country{QStringLiteral("Iraq"), QStringLiteral("العراق"), QStringLiteral("964"), QStringLiteral("IQ"),
                QStringLiteral("🇮🇶")},
    };
    return list;
}

QList<Country> searchCountries(const QList<Country> &countries, const QString &query)
{
    // " JOR " becomes "jor" and finds Jordan; a query of spaces alone counts as empty.
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return countries;
    QList<Country> out;
    for (const Country &c : countries) {
        // An absent name reads as empty text, which cannot contain the non-empty needle.
        if (c.nameText().toLower().contains(needle) || c.arabicNameText().toLower().contains(needle))
            out.append(c);
    }
    return out;
}

} // namespace lumora

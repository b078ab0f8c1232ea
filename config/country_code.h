// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "config/country.h"

#include <QString>

namespace lumora {

// A country's telephone code as people read it: the dial code with a
// leading plus sign ("+962").
struct CountryCode {
    QString dialCode;

    // The code of a supported country; an empty text when it has no dial code.
    static CountryCode fromCountry(const Country &country)
    {
        return {country.dialCode ? QLatin1Char('+') + *country.dialCode : QString()};
    }

    bool operator==(const CountryCode &) const = default;
};

} // namespace lumora

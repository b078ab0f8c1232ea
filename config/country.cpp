// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "config/country.h"

#include <QFile>

namespace lumora {

// Finds a country's flag among the built-in resources by its two-letter code, and chooses its name
// by language.
QString Country::flagImage() const
{
    if (!isoCode || isoCode->size() != 2)
        return {};
    const QString path = QStringLiteral(":/Lumora/assets/svgs/flags/%1.svg").arg(isoCode->toLower());
    // QFile takes ":/..." while QML needs "qrc:/...", so the prefix is added after the check.
    return QFile::exists(path) ? QStringLiteral("qrc") + path : QString();
}

QString Country::displayName(const QString &languageCode) const
{
    return languageCode == QLatin1String("ar") ? arabicNameText() : nameText();
}

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/color_utils.h"

#include "config/app_themes.h"
#include "core/utils/logging.h"

#include <QStringList>
#include <QtDebug>

namespace lumora {

QColor ColorUtils::getColorFromRGBString(const QString &text)
{
    const QColor fallback = AppThemes::lightTheme().colorScheme.primary;
    if (text.isEmpty())
        return fallback;

    QString stripped = text;
    // Either removal does nothing when its text is absent, so a bare "R, G, B" takes the same
    // path. "rgba(" does not contain "rgb(", so its first part stays "rgba(1" and fails as a
    // number below.
    stripped.remove(QStringLiteral("rgb(")).remove(QLatin1Char(')'));
    const QStringList parts = stripped.split(QLatin1Char(','));
    if (parts.size() < 3) {
        qCInfo(lcUi).noquote() << "Unreadable colour text; using the primary colour:" << text.left(40);
        return fallback;
    }
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // Spaces around a number are dropped. A number too large for 64 bits fails like any other
        // unreadable part.
        const qlonglong value = parts.at(i).trimmed().toLongLong(&ok);
        if (!ok) {
            qCInfo(lcUi).noquote() << "Unreadable colour text; using the primary colour:" << text.left(40);
            return fallback;
        }
        // 300 gives 44 and -1 gives 255.
        channels[i] = int(quint64(value) & 0xFF); // low eight bits, also for negatives
    }
    return QColor(channels[0], channels[1], channels[2], 255);
}

} // namespace lumora

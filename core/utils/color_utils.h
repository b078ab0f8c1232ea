// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

struct ColorUtils {
    // "rgb(R, G, B)" or "R, G, B" -> an opaque colour whose channels are the
    // low eight bits of each integer; parts after the third are ignored.
    // An empty text, or one whose first three parts are not integers (hex,
    // rgba with a fraction, garbage), gives the theme's primary colour.
    static QColor getColorFromRGBString(const QString &text);
};

// QML face: ColorUtils.getColorFromRGBString(text).
class ColorUtilsQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ColorUtils)
    QML_SINGLETON
public:
    explicit ColorUtilsQml(QObject *parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE QColor getColorFromRGBString(const QString &text) const
    {
        return ColorUtils::getColorFromRGBString(text);
    }
};

} // namespace lumora

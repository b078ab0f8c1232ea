// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lumora {

struct Responsive {
    static constexpr qreal tabletWidth = 600;
    // True when the window is at least 600 logical pixels wide: always on
    // the desktop, whose minimum width is 950.
    static bool isTablet();
    static bool isTablet(qreal windowWidth) { return windowWidth >= tabletWidth; }
};

// QML face: Responsive.isTablet follows the window's width.
class ResponsiveQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Responsive)
    QML_SINGLETON
    Q_PROPERTY(bool isTablet READ isTablet NOTIFY changed)
public:
    explicit ResponsiveQml(QObject *parent = nullptr);
    bool isTablet() const { return Responsive::isTablet(); }
signals:
    void changed();
};

} // namespace lumora

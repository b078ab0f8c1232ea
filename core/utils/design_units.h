// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace lumora {

// Sizes are designed for a 375 x 812 frame and scaled to the window. QML
// reaches the factors through the Units singleton of Lumora.Widgets, whose
// w()/h()/r()/sp() bindings follow every resize.
class DesignUnits : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal widthFactor READ widthFactor NOTIFY changed)
    Q_PROPERTY(qreal heightFactor READ heightFactor NOTIFY changed)
    Q_PROPERTY(qreal radiusFactor READ radiusFactor NOTIFY changed)
    Q_PROPERTY(qreal fontFactor READ fontFactor NOTIFY changed)
    Q_PROPERTY(qreal windowWidth READ windowWidth NOTIFY changed)
    Q_PROPERTY(qreal windowHeight READ windowHeight NOTIFY changed)
public:
    static constexpr qreal designWidth = 375;
    static constexpr qreal designHeight = 812;
    static constexpr qreal minimumHeight = 700; // height units never shrink below this

    static DesignUnits &instance();
    static DesignUnits *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void setWindowSize(qreal width, qreal height);

    qreal widthFactor() const { return m_width / designWidth; }
    qreal heightFactor() const { return qMax(m_height, minimumHeight) / designHeight; }
    qreal radiusFactor() const { return qMin(widthFactor(), heightFactor()); }
    qreal fontFactor() const { return widthFactor(); }
    qreal windowWidth() const { return m_width; }
    qreal windowHeight() const { return m_height; }

    qreal w(qreal v) const { return v * widthFactor(); }
    qreal h(qreal v) const { return v * heightFactor(); }
    qreal r(qreal v) const { return v * radiusFactor(); }
    qreal sp(qreal v) const { return v * fontFactor(); }

signals:
    void changed();

private:
    struct Token {};
public:
    explicit DesignUnits(Token) {}
private:
    qreal m_width = 950;
    qreal m_height = 750;
};

} // namespace lumora

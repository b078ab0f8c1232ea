// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMarginsF>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// Spacing shared by the screens. Each value is computed once, at its first
// use, for the window size of that moment, and then kept for the run.
struct UIConstants {
    static qreal horizontalPaddingValue();       // 18 width units
    static QMarginsF horizontalPadding();        // left/right only
    static QMarginsF mobileBodyPadding();        // + 20 / 40 height units above / below
};

// QML face: UIConstants.horizontalPaddingValue, and the two paddings as
// {left, top, right, bottom}.
class UIConstantsQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(UIConstants)
    QML_SINGLETON
    Q_PROPERTY(qreal horizontalPaddingValue READ horizontalPaddingValue CONSTANT)
    Q_PROPERTY(QVariantMap horizontalPadding READ horizontalPadding CONSTANT)
    Q_PROPERTY(QVariantMap mobileBodyPadding READ mobileBodyPadding CONSTANT)
public:
    explicit UIConstantsQml(QObject *parent = nullptr) : QObject(parent) {}
    qreal horizontalPaddingValue() const { return UIConstants::horizontalPaddingValue(); }
    QVariantMap horizontalPadding() const { return toMap(UIConstants::horizontalPadding()); }
    QVariantMap mobileBodyPadding() const { return toMap(UIConstants::mobileBodyPadding()); }

private:
    static QVariantMap toMap(const QMarginsF &m);
};

} // namespace lumora

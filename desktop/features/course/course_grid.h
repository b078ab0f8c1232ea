// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace lumora {

// The layout rules of the course pages, kept here so tests reach them.
class CourseGrid : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static CourseGrid *create(QQmlEngine *, QJSEngine *);

    // Course card grids (purchased and free courses): one column for one
    // course, two for two, else 4 above 1400 px of window width and 3 at or
    // below.
    Q_INVOKABLE static int columns(int count, qreal windowWidth);
    // The courses page's two entry cards: large when the padded content is
    // wider than 1200 px.
    Q_INVOKABLE static bool isWideCatalogue(qreal contentWidth);
    // Image height in height units and space between the cards in pixels.
    Q_INVOKABLE static qreal catalogueImageHeight(qreal contentWidth);
    Q_INVOKABLE static qreal catalogueCardSpacing(qreal contentWidth);

private:
    struct Token {};
public:
    explicit CourseGrid(Token) {}
};

} // namespace lumora

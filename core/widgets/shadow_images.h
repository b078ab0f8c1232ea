// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace lumora {

// Soft rectangular shadows as nine-patch pictures for BorderImage.
//
// A glow shader redraws and blends its whole box, the card under it
// included, on every frame; with a software renderer that is a large part
// of a scrolling grid's cost. The same falloff is computed here once per
// shape (glow radius, corner, spread, colour); every item of that shape
// shares one small texture, which the renderer batches, and the middle of
// the nine patches lies under the opaque card.
class ShadowImages : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static inline const QString providerId = QStringLiteral("lumora-shadow");

    // The nine-patch of a glow `glowRadius` wide around a box of
    // `width` x `height` (the box the shadow is cast by), with its falloff
    // `corner` pixels further in and `spread` (0..1) strengthening it near
    // the edge. `border` is how far from each side the picture is not
    // uniform; a box too small for that gets a picture of its own size
    // (border 0, drawn unstretched).
    struct Patch {
        QImage image;
        int border = 0;
    };
    static Patch render(qreal glowRadius, qreal corner, qreal spread, const QColor &color, QSize box);

    // The shadow with the rim of the face it falls from (rounded by
    // `faceRadius`), composited over the `backdrop` the card sits on. Over an
    // opaque backdrop the picture is opaque: drawn without blending, batched
    // with every other card's, and the card needs no rounded fill of its
    // own. The picture covers the box grown by `margin` on each side; a
    // nine-patch (`border` > 0) unless the box is too small to stretch one.
    // `offset` is taken in whole pixels.
    struct Frame {
        QImage image;
        int border = 0;
        int margin = 0;
    };
    static Frame renderFrame(qreal glowRadius, qreal corner, qreal spread, const QColor &color, QPointF offset,
                             qreal faceRadius, const QColor &face, const QColor &backdrop, QSize box);

    // For QML: the BorderImage that draws the shadow of a box of
    // `width` x `height`: {source, border, extent}, the item covering the
    // box grown by `extent` on each side.
    Q_INVOKABLE QVariantMap patch(qreal glowRadius, qreal corner, qreal spread, const QColor &color, qreal width,
                                  qreal height) const;

    // For QML: the NinePatchFrame that draws renderFrame() for a box of
    // `width` x `height`: {source, border, margin}.
    Q_INVOKABLE QVariantMap framePatch(qreal glowRadius, qreal corner, qreal spread, const QColor &color,
                                       qreal offsetX, qreal offsetY, qreal faceRadius, const QColor &face,
                                       const QColor &backdrop, qreal width, qreal height) const;

    // Registers the image provider on the engine that asks for this type.
    static ShadowImages *create(QQmlEngine *engine, QJSEngine *);

private:
    struct Token {};

public:
    explicit ShadowImages(Token) {}
};

} // namespace lumora

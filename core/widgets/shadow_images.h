#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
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

    // For QML: the BorderImage that draws the shadow of a box of
    // `width` x `height`: {source, border, extent}, the item covering the
    // box grown by `extent` on each side.
    Q_INVOKABLE QVariantMap patch(qreal glowRadius, qreal corner, qreal spread, const QColor &color, qreal width,
                                  qreal height) const;

    // Registers the image provider on the engine that asks for this type.
    static ShadowImages *create(QQmlEngine *engine, QJSEngine *);

private:
    struct Token {};

public:
    explicit ShadowImages(Token) {}
};

} // namespace lumora

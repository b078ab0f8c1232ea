// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/widgets/shadow_images.h"

#include "core/widgets/nine_patch_frame.h"

#include <QJSEngine>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace lumora {

namespace {

// Larger glows are no shadow any screen draws; they would only cost memory.
constexpr qreal maxExtent = 128;

qreal smoothstep(qreal edge, qreal x)
{
    const qreal t = std::clamp(x / edge, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

struct Shape {
    qreal glow = 0;
    qreal corner = 0;
    qreal spread = 0;
    // The picture's box: the cast-by box grown by glow + corner each side.
    qreal width = 0;
    qreal height = 0;
    // Distance from an edge over which the falloff rises to full strength.
    qreal ramp() const { return (1 - spread) * (1 - spread) * glow + 2 * corner; }
    bool stretchable() const { return width >= 2 * ramp() && height >= 2 * ramp(); }
};

Shape shapeOf(qreal glowRadius, qreal corner, qreal spread, qreal width, qreal height)
{
    Shape s;
    s.glow = std::clamp(glowRadius, 0.0, maxExtent);
    s.spread = std::clamp(spread, 0.0, 1.0);
    width = std::clamp(width, 0.0, 16384.0);
    height = std::clamp(height, 0.0, 16384.0);
    // A corner wider than half the box would fold the falloff over itself.
    s.corner = std::clamp(corner, 0.0, std::min({maxExtent, std::min(width, height) / 2 + s.glow}));
    s.width = width + 2 * (s.glow + s.corner);
    s.height = height + 2 * (s.glow + s.corner);
    return s;
}

// A card's frame: its shadow moved by the offset, and the face's rim.
struct FrameShape {
    Shape shadow;
    qreal extent = 0; // how far the shadow reaches beyond the box it is cast by
    int dx = 0;
    int dy = 0;
    qreal radius = 0;
    int margin = 0; // how far the picture reaches beyond the face
    int border = 0; // how far in from each side the picture is not uniform
    qreal shortSide = 0; // of the face's box
    bool stretchable() const { return shadow.stretchable() && 2 * (border - margin) + 1 <= shortSide; }
};

FrameShape frameShapeOf(qreal glowRadius, qreal corner, qreal spread, QPointF offset, qreal faceRadius, qreal width,
                        qreal height)
{
    FrameShape f;
    f.shadow = shapeOf(glowRadius, corner, spread, width, height);
    f.extent = f.shadow.glow + f.shadow.corner;
    f.dx = qRound(std::clamp(offset.x(), -maxExtent, maxExtent));
    f.dy = qRound(std::clamp(offset.y(), -maxExtent, maxExtent));
    const int reach = std::max(std::abs(f.dx), std::abs(f.dy));
    f.shortSide = std::min(f.shadow.width, f.shadow.height) - 2 * f.extent;
    f.radius = std::clamp(faceRadius, 0.0, std::min(maxExtent, f.shortSide / 2));
    f.margin = int(std::ceil(f.extent)) + reach;
    // Beyond the border the face is flat and the shadow, where it shows, at
    // full strength, on whichever side the offset moved it to.
    f.border = int(std::ceil(std::max(f.margin + f.radius, f.margin + reach - f.extent + std::ceil(f.shadow.ramp()))));
    return f;
}

QString number(qreal value)
{
    return QString::number(value, 'g', 6);
}

QString argb(const QColor &color)
{
    return color.name(QColor::HexArgb).mid(1);
}

// The provider's address of a picture: its parameters, then the box, 0 x 0
// for a nine-patch that every box of its shape shares.
QString sourceOf(QStringList parts, bool stretchable, qreal width, qreal height)
{
    parts << (stretchable ? QStringLiteral("0") : number(std::ceil(width)))
          << (stretchable ? QStringLiteral("0") : number(std::ceil(height)));
    return QStringLiteral("image://%1/%2").arg(ShadowImages::providerId, parts.join(QLatin1Char('/')));
}

// Numbers of an image id, all or none.
std::optional<QList<qreal>> numbersAt(const QStringList &parts, std::initializer_list<int> indexes)
{
    QList<qreal> values;
    for (int i : indexes) {
        bool ok = false;
        const qreal value = i < parts.size() ? parts.at(i).toDouble(&ok) : 0;
        if (!ok || !std::isfinite(value))
            return std::nullopt;
        values << value;
    }
    return values;
}

std::optional<QColor> colourAt(const QStringList &parts, int index)
{
    const QString hex = parts.value(index);
    const QColor color = QColor::fromString(QLatin1Char('#') + hex);
    if (hex.size() != 8 || !color.isValid())
        return std::nullopt;
    return color;
}

class ShadowImageProvider : public QQuickImageProvider
{
public:
    ShadowImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

    // id: "<glow>/<corner>/<spread>/<aarrggbb>/<box width>/<box height>",
    // the box being 0 x 0 for a stretchable nine-patch; a card's frame:
    // "frame/<glow>/<corner>/<spread>/<shadow>/<dx>/<dy>/<face radius>/<face>/<backdrop>/<box width>/<box height>".
    QImage requestImage(const QString &id, QSize *size, const QSize &) override
    {
        const QStringList parts = id.split(QLatin1Char('/'));
        QImage image;
        if (parts.size() == 12 && parts.first() == QLatin1String("frame")) {
            const auto n = numbersAt(parts, {1, 2, 3, 5, 6, 7, 10, 11});
            const auto shadow = colourAt(parts, 4), face = colourAt(parts, 8), backdrop = colourAt(parts, 9);
            if (n && shadow && face && backdrop)
                image = ShadowImages::renderFrame(n->at(0), n->at(1), n->at(2), *shadow, {n->at(3), n->at(4)}, n->at(5),
                                                  *face, *backdrop, QSizeF(n->at(6), n->at(7)).toSize())
                            .image;
        } else if (parts.size() == 6) {
            const auto n = numbersAt(parts, {0, 1, 2, 4, 5});
            const auto color = colourAt(parts, 3);
            if (n && color)
                image = ShadowImages::render(n->at(0), n->at(1), n->at(2), *color, QSizeF(n->at(3), n->at(4)).toSize())
                            .image;
        }
        if (size)
            *size = image.size();
        return image;
    }
};

} // namespace

ShadowImages::Patch ShadowImages::render(qreal glowRadius, qreal corner, qreal spread, const QColor &color,
                                         QSize box)
{
    // No box: the nine-patch of a shape whose corner was already fitted.
    const bool nine = box.isEmpty();
    const Shape shape = shapeOf(glowRadius, corner, spread, nine ? 16384 : box.width(), nine ? 16384 : box.height());
    const qreal ramp = shape.ramp();
    Patch patch;
    QSize size;
    if (nine || shape.stretchable()) {
        patch.border = int(std::ceil(ramp));
        size = QSize(2 * patch.border + 1, 2 * patch.border + 1);
    } else {
        size = QSize(int(std::ceil(shape.width)), int(std::ceil(shape.height)));
    }
    if (size.isEmpty())
        return patch;
    // The strength at the centre of each column and row: full beyond the
    // ramp, and for a nine-patch the middle line stretches.
    auto line = [&](int count, qreal extent) {
        QList<qreal> values(count);
        for (int i = 0; i < count; ++i) {
            const qreal centre = i + 0.5;
            const qreal fromEdge = patch.border > 0 ? std::min(centre, count - centre)
                                                    : std::min(centre, extent - centre);
            values[i] = ramp > 0 ? smoothstep(ramp, fromEdge) : 1.0;
        }
        return values;
    };
    const QList<qreal> columns = line(size.width(), shape.width);
    const QList<qreal> rows = line(size.height(), shape.height);
    const qreal low = shape.spread / 2;
    const qreal high = 1 - low;
    patch.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        auto *out = reinterpret_cast<QRgb *>(patch.image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const qreal alpha = columns.at(x) * rows.at(y);
            const qreal strength = high > low ? std::clamp((alpha - low) / (high - low), 0.0, 1.0) : 1.0;
            const qreal k = strength * strength * color.alphaF();
            out[x] = qRgba(qRound(color.redF() * k * 255), qRound(color.greenF() * k * 255),
                           qRound(color.blueF() * k * 255), qRound(k * 255));
        }
    }
    return patch;
}

ShadowImages::Frame ShadowImages::renderFrame(qreal glowRadius, qreal corner, qreal spread, const QColor &color,
                                              QPointF offset, qreal faceRadius, const QColor &face,
                                              const QColor &backdrop, QSize box)
{
    box = box.boundedTo(QSize(16384, 16384)); // as render() bounds its box
    const bool nine = box.isEmpty();
    const FrameShape f =
        frameShapeOf(glowRadius, corner, spread, offset, faceRadius, nine ? 16384 : box.width(), nine ? 16384 : box.height());
    Frame frame;
    frame.margin = f.margin;
    QSize size;
    if (nine || f.stretchable()) {
        frame.border = f.border;
        size = QSize(2 * f.border + 1, 2 * f.border + 1);
    } else {
        size = box + QSize(2 * f.margin, 2 * f.margin);
    }
    frame.image = QImage(size, backdrop.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    frame.image.fill(backdrop);
    QPainter painter(&frame.image);
    // The shadow's own picture over the face's box moved by the offset and
    // grown by the shadow's extent.
    const Patch shadow = render(f.shadow.glow, f.shadow.corner, f.shadow.spread, color, frame.border > 0 ? QSize() : box);
    const QRectF cast(f.margin + f.dx - f.extent, f.margin + f.dy - f.extent, size.width() - 2 * (f.margin - f.extent),
                      size.height() - 2 * (f.margin - f.extent));
    for (const auto &part : NinePatchFrame::patches(cast.size(), shadow.image.size(), shadow.border, true))
        painter.drawImage(part.target.translated(cast.topLeft()), shadow.image, part.source);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(f.margin, f.margin, size.width() - 2 * f.margin, size.height() - 2 * f.margin),
                            f.radius, f.radius);
    return frame;
}

QVariantMap ShadowImages::framePatch(qreal glowRadius, qreal corner, qreal spread, const QColor &color, qreal offsetX,
                                     qreal offsetY, qreal faceRadius, const QColor &face, const QColor &backdrop,
                                     qreal width, qreal height) const
{
    const FrameShape f = frameShapeOf(glowRadius, corner, spread, {offsetX, offsetY}, faceRadius, width, height);
    // One picture for every box of a shape that stretches.
    const bool stretchable = f.stretchable();
    const QString source = sourceOf({QStringLiteral("frame"), number(f.shadow.glow), number(f.shadow.corner),
                                     number(f.shadow.spread), argb(color), QString::number(f.dx),
                                     QString::number(f.dy), number(f.radius), argb(face), argb(backdrop)},
                                    stretchable, width, height);
    return {{QStringLiteral("source"), source},
            {QStringLiteral("border"), stretchable ? f.border : 0},
            {QStringLiteral("margin"), f.margin}};
}

QVariantMap ShadowImages::patch(qreal glowRadius, qreal corner, qreal spread, const QColor &color, qreal width,
                               qreal height) const
{
    const Shape shape = shapeOf(glowRadius, corner, spread, width, height);
    // One picture (and one texture) for every box of a shape that stretches.
    const bool stretchable = shape.stretchable();
    const QString source = sourceOf({number(shape.glow), number(shape.corner), number(shape.spread), argb(color)},
                                    stretchable, width, height);
    return {{QStringLiteral("source"), source},
            {QStringLiteral("border"), stretchable ? int(std::ceil(shape.ramp())) : 0},
            {QStringLiteral("extent"), shape.glow + shape.corner}};
}

ShadowImages *ShadowImages::create(QQmlEngine *engine, QJSEngine *)
{
    if (engine && !engine->imageProvider(providerId))
        engine->addImageProvider(providerId, new ShadowImageProvider);
    return new ShadowImages(Token{});
}

} // namespace lumora

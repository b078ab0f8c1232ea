#include "core/widgets/shadow_images.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QStringList>

#include <algorithm>
#include <cmath>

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

QString number(qreal value)
{
    return QString::number(value, 'g', 6);
}

class ShadowImageProvider : public QQuickImageProvider
{
public:
    ShadowImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

    // id: "<glow>/<corner>/<spread>/<aarrggbb>/<box width>/<box height>",
    // the box being 0 x 0 for a stretchable nine-patch.
    QImage requestImage(const QString &id, QSize *size, const QSize &) override
    {
        const QStringList parts = id.split(QLatin1Char('/'));
        QImage image;
        bool numbers = parts.size() == 6;
        QList<qreal> values;
        for (int i : {0, 1, 2, 4, 5}) {
            bool ok = false;
            values << (numbers ? parts.at(i).toDouble(&ok) : 0);
            numbers = numbers && ok && std::isfinite(values.last());
        }
        if (numbers) {
            const QColor color = QColor::fromString(QLatin1Char('#') + parts.at(3));
            const QSizeF box(values.at(3), values.at(4));
            if (color.isValid() && parts.at(3).size() == 8)
                image = ShadowImages::render(values.at(0), values.at(1), values.at(2), color, box.toSize()).image;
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

QVariantMap ShadowImages::patch(qreal glowRadius, qreal corner, qreal spread, const QColor &color, qreal width,
                               qreal height) const
{
    const Shape shape = shapeOf(glowRadius, corner, spread, width, height);
    // One picture (and one texture) for every box of a shape that stretches.
    const bool stretchable = shape.stretchable();
    const QString source = QStringLiteral("image://%1/%2/%3/%4/%5/%6/%7")
                               .arg(providerId, number(shape.glow), number(shape.corner), number(shape.spread),
                                    color.name(QColor::HexArgb).mid(1),
                                    stretchable ? QStringLiteral("0") : number(std::ceil(width)),
                                    stretchable ? QStringLiteral("0") : number(std::ceil(height)));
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

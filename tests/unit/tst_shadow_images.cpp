// Card shadows drawn from a small stretched picture must look like the glow
// they replace, computed over the whole box.
#include "core/widgets/shadow_images.h"

#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace lumora;

namespace {

// The glow over a box grown by glow + corner on each side: strength rises
// smoothly over `glow + 2 corner` pixels from each outer edge, the two
// directions multiplied, then squared.
double glowAlpha(double glow, double corner, double alpha, double width, double height, int x, int y)
{
    const double ramp = glow + 2 * corner;
    auto rise = [ramp](double centre, double extent) {
        const double t = std::clamp(std::min(centre, extent - centre) / ramp, 0.0, 1.0);
        return t * t * (3 - 2 * t);
    };
    const double strength = rise(x + 0.5, width) * rise(y + 0.5, height);
    return alpha * strength * strength;
}

// What BorderImage draws: corners and edges as they are, the middle line stretched.
int patchIndex(int i, int extent, int border)
{
    if (i < border)
        return i;
    if (i >= extent - border)
        return 2 * border + 1 - (extent - i);
    return border;
}

} // namespace

class TestShadowImages : public QObject
{
    Q_OBJECT
private slots:
    void stretchedPatchMatchesTheWholeGlow_data()
    {
        QTest::addColumn<double>("blur");
        QTest::addColumn<double>("radius");
        QTest::addColumn<QSize>("box");
        // Course card at rest and hovered; instructor tile; account menu.
        QTest::newRow("card") << 4.0 << 4.0 << QSize(262, 187);
        QTest::newRow("card hovered") << 16.0 << 4.0 << QSize(262, 187);
        QTest::newRow("tile") << 12.0 << 12.0 << QSize(200, 240);
        QTest::newRow("menu") << 20.0 << 4.0 << QSize(180, 60);
    }
    void stretchedPatchMatchesTheWholeGlow()
    {
        QFETCH(double, blur);
        QFETCH(double, radius);
        QFETCH(QSize, box);
        const double glow = blur / 2;
        const double corner = radius + glow;
        const ShadowImages::Patch patch = ShadowImages::render(glow, corner, 0, QColor(0, 0, 0), QSize());
        QVERIFY(patch.border > 0);
        QCOMPARE(patch.image.size(), QSize(2 * patch.border + 1, 2 * patch.border + 1));
        const int width = box.width() + int(2 * (glow + corner));
        const int height = box.height() + int(2 * (glow + corner));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const QRgb drawn =
                    patch.image.pixel(patchIndex(x, width, patch.border), patchIndex(y, height, patch.border));
                const double expected = glowAlpha(glow, corner, 1, width, height, x, y);
                if (std::abs(qAlpha(drawn) - expected * 255) > 1.01)
                    QFAIL(qPrintable(QStringLiteral("at %1,%2: %3, the glow %4").arg(x).arg(y).arg(qAlpha(drawn))
                                         .arg(expected * 255)));
            }
        }
    }

    void sharedByBoxesOfOneShapeButNotBySmallOnes()
    {
        QQmlEngine engine;
        ShadowImages *images = ShadowImages::create(&engine, &engine);
        const QColor black(0, 0, 0);
        const QVariantMap a = images->patch(2, 6, 0, black, 262, 187);
        const QVariantMap b = images->patch(2, 6, 0, black, 300, 200);
        QCOMPARE(a.value("source"), b.value("source"));
        QCOMPARE(a.value("border").toInt(), 14);
        QCOMPARE(a.value("extent").toDouble(), 8.0);
        // Too small to stretch: a picture of its own, drawn whole.
        const QVariantMap small = images->patch(8, 20, 0, black, 10, 10);
        QCOMPARE(small.value("border").toInt(), 0);
        QVERIFY(small.value("source") != a.value("source"));
        // The corner never exceeds half the box plus the glow.
        QCOMPARE(small.value("extent").toDouble(), 8.0 + 5 + 8);
        auto *provider = static_cast<QQuickImageProvider *>(engine.imageProvider(ShadowImages::providerId));
        QVERIFY(provider);
        const QString id = small.value("source").toString().section(QLatin1Char('/'), 3);
        QSize size;
        const QImage picture = provider->requestImage(id, &size, QSize());
        QCOMPARE(size, QSize(10 + 2 * 21, 10 + 2 * 21));
        // Strongest in the middle, nothing at the outer edge.
        QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);
        QVERIFY(qAlpha(picture.pixel(size.width() / 2, size.height() / 2)) > 0);
        delete images;
    }

    void badRequestsGiveNoPicture_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("empty") << QString();
        QTest::newRow("too few parts") << QStringLiteral("2/6/0");
        QTest::newRow("no colour") << QStringLiteral("2/6/0/nocolour/0/0");
        QTest::newRow("not a number") << QStringLiteral("x/6/0/ff000000/0/0");
    }
    void badRequestsGiveNoPicture()
    {
        QFETCH(QString, id);
        QQmlEngine engine;
        delete ShadowImages::create(&engine, &engine);
        auto *provider = static_cast<QQuickImageProvider *>(engine.imageProvider(ShadowImages::providerId));
        QSize size(-1, -1);
        QVERIFY(provider->requestImage(id, &size, QSize()).isNull());
        QVERIFY(size.isEmpty());
    }

    void hugeGlowsAreBounded()
    {
        const ShadowImages::Patch patch = ShadowImages::render(1e9, 1e9, 0, QColor(0, 0, 0), QSize());
        QVERIFY(patch.image.width() <= 6 * 128 + 1);
    }
};

QTEST_GUILESS_MAIN(TestShadowImages)
#include "tst_shadow_images.moc"

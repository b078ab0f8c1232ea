// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Card shadows drawn from a small stretched picture must look like the glow
// they replace, computed over the whole box.
#include "core/widgets/shadow_images.h"
#include "tests/support/test_main.h"

#include <QQmlEngine>
#include <QPainter>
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
    // The distance from an outer edge to full strength. Glow 2 and corner 6 give 2 + 12 = 14
    // pixels, the same number the patch is later expected to use as its border.
    const double ramp = glow + 2 * corner;
    auto rise = [ramp](double centre, double extent) {
        // The distance to the nearer edge counts, so both sides mirror each other. An extent
        // shorter than two ramps does not reach 1 even at its middle.
        const double t = std::clamp(std::min(centre, extent - centre) / ramp, 0.0, 1.0);
        return t * t * (3 - 2 * t);
    };
    // Sampled at pixel centres: the first and the last pixel both lie 0.5 from their edge, which
    // keeps the result symmetric.
    const double strength = rise(x + 0.5, width) * rise(y + 0.5, height);
    return alpha * strength * strength;
}

// What BorderImage draws: corners and edges as they are, the middle line stretched.
int patchIndex(int i, int extent, int border)
{
    // Near edge, copied one to one. With extent 278 and border 14 these are pixels 0 to 13.
    if (i < border)
        return i;
    // Far edge, counted back from the end of a picture 2 * border + 1 wide. With extent 278 and
    // border 14, pixel 264 maps to 29 - 14 = 15 and pixel 277 to 29 - 1 = 28, the last column.
    if (i >= extent - border)
        return 2 * border + 1 - (extent - i);
    // Everything between repeats the single middle line, which is right only if the glow no longer
    // changes there.
    return border;
}

} // namespace

// Pictures are compared pixel by pixel with a slow reference computed here: glowAlpha gives the
// glow, and patchIndex stretches a small picture the way the screen would. The first test calls
// the renderer directly. The others go through create, which puts an image provider on the engine,
// and then ask that provider for the id cut out of the returned source. Because the reference
// repeats the formula, a change to the shape of the glow has to be made in both places.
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
        // Glow 8 and corner 12 make a ramp of 32, so the patch is 65 pixels wide against a grown
        // box of 302.
        QTest::newRow("card hovered") << 16.0 << 4.0 << QSize(262, 187);
        QTest::newRow("tile") << 12.0 << 12.0 << QSize(200, 240);
        // The tightest row: glow 10 and corner 14 make a ramp of 38, and two of them still fit the
        // grown height of 60 + 48 = 108.
        QTest::newRow("menu") << 20.0 << 4.0 << QSize(180, 60);
    }
    void stretchedPatchMatchesTheWholeGlow()
    {
        QFETCH(double, blur);
        QFETCH(double, radius);
        QFETCH(QSize, box);
        const double glow = blur / 2;
        const double corner = radius + glow;
        // The empty size asks for the stretchable form, hence the check for a border above 0.
        // Opaque black uses the full alpha range, so errors show at their largest.
        const ShadowImages::Patch patch = ShadowImages::render(glow, corner, 0, QColor(0, 0, 0), QSize());
        QVERIFY(patch.border > 0);
        QCOMPARE(patch.image.size(), QSize(2 * patch.border + 1, 2 * patch.border + 1));
        // The box grows by glow + corner on both sides: the resting card becomes 262 + 16 = 278
        // wide and 187 + 16 = 203 high.
        const int width = box.width() + int(2 * (glow + corner));
        const int height = box.height() + int(2 * (glow + corner));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const QRgb drawn =
                    patch.image.pixel(patchIndex(x, width, patch.border), patchIndex(y, height, patch.border));
                const double expected = glowAlpha(glow, corner, 1, width, height, x, y);
                // The expected value is not rounded, so a drawn value may differ by up to one
                // level whether it was rounded or cut off. The extra 0.01 absorbs floating-point
                // noise.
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
        // Two different boxes, both large enough for the same 29 pixel patch. Equal sources mean
        // that one picture serves both.
        const QVariantMap a = images->patch(2, 6, 0, black, 262, 187);
        const QVariantMap b = images->patch(2, 6, 0, black, 300, 200);
        QCOMPARE(a.value("source"), b.value("source"));
        // Glow 2 plus twice corner 6.
        QCOMPARE(a.value("border").toInt(), 14);
        // Glow 2 plus corner 6, the distance the shadow reaches beyond the box.
        QCOMPARE(a.value("extent").toDouble(), 8.0);
        // Too small to stretch: a picture of its own, drawn whole.
        const QVariantMap small = images->patch(8, 20, 0, black, 10, 10);
        // The corner is cut to 10 / 2 + 8 = 13, so the ramp is 8 + 26 = 34. Two ramps need 68
        // pixels and the grown box has 10 + 42 = 52, so no stretchable middle is left.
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

    // A card's frame, stretched to its box, is the page colour with the
    // glow moved by the offset over it and the rounded face on top, and it
    // has no see-through pixel: it is drawn without blending.
    void frameIsTheShadowAndFaceOverTheBackdrop_data()
    {
        QTest::addColumn<double>("blur");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<int>("border");
        // The frame's margin grows by the offset on each side, and the glow then moves by the
        // offset again. It can start twice the offset from the edge, so the border is 14 + 2 * 1 =
        // 16.
        QTest::newRow("card at rest") << 4.0 << QPoint(0, 1) << QSize(262, 187) << 16;
        // The same sum for the hovered card: ramp 32 plus 2 * 5 gives 42.
        QTest::newRow("card hovered") << 16.0 << QPoint(0, 5) << QSize(262, 187) << 42;
        // A border of 0 in this column fixes no number: the test then takes the border that
        // framePatch reports.
        QTest::newRow("moved up and sideways") << 8.0 << QPoint(-3, -2) << QSize(120, 90) << 0;
        // A border of 42 would need 85 pixels, but the framed height is 30 + 2 * 25 = 80.
        QTest::newRow("too small to stretch") << 16.0 << QPoint(0, 5) << QSize(40, 30) << 0;
    }
    void frameIsTheShadowAndFaceOverTheBackdrop()
    {
        QFETCH(double, blur);
        QFETCH(QPoint, offset);
        QFETCH(QSize, box);
        QFETCH(int, border);
        const double glow = blur / 2, radius = 4, corner = radius + glow, alpha = 0.2;
        const QColor backdrop(0xF2, 0xF4, 0xF7), face(Qt::white), shadow(0x20, 0x30, 0x40, int(alpha * 255));
        QQmlEngine engine;
        ShadowImages *images = ShadowImages::create(&engine, &engine);
        const QVariantMap patch =
            images->framePatch(glow, corner, 0, shadow, offset.x(), offset.y(), radius, face, backdrop, box.width(), box.height());
        // Deleted before the picture is requested: the provider stays with the engine and must
        // answer from the id without this object.
        delete images;
        auto *provider = static_cast<QQuickImageProvider *>(engine.imageProvider(ShadowImages::providerId));
        QSize size;
        const QImage picture = provider->requestImage(
            patch.value("source").toString().section(QLatin1Char('/'), 3), &size, QSize());
        QVERIFY(!picture.isNull());
        QVERIFY(!picture.hasAlphaChannel());
        const int margin = patch.value("margin").toInt();
        // One margin serves all four sides, so the larger of the two offsets counts. Offset (-3,
        // -2) with glow 4 and corner 8 gives 12 + 3 = 15.
        QCOMPARE(margin, int(glow + corner) + std::max(std::abs(offset.x()), std::abs(offset.y())));
        if (border > 0) {
            QCOMPARE(patch.value("border").toInt(), border);
            QCOMPARE(picture.size(), QSize(2 * border + 1, 2 * border + 1));
        } else {
            // Without a fixed border, either a stretchable picture or one of exactly the framed
            // size is accepted.
            QVERIFY(patch.value("border").toInt() > 0 || picture.size() == box + QSize(2 * margin, 2 * margin));
            // From here on the border decides how the picture is read: stretched when above 0,
            // pixel for pixel when 0.
            border = patch.value("border").toInt();
        }

        const int width = box.width() + 2 * margin, height = box.height() + 2 * margin;
        QImage expected(width, height, QImage::Format_RGB32);
        expected.fill(backdrop);
        // The glow layer covers the box plus this reach. As margin - reach is the larger offset,
        // the shifted layer stays inside the expected picture for offsets of either sign.
        const int reach = int(glow + corner);
        for (int y = 0; y < box.height() + 2 * reach; ++y) {
            for (int x = 0; x < box.width() + 2 * reach; ++x) {
                const double a = glowAlpha(glow, corner, shadow.alphaF(), box.width() + 2 * reach,
                                           box.height() + 2 * reach, x, y);
                const QPoint at(x + margin - reach + offset.x(), y + margin - reach + offset.y());
                // Each position is visited once, so this is still the plain backdrop when the
                // shadow is mixed over it.
                const QColor under = expected.pixelColor(at);
                expected.setPixelColor(at, QColor::fromRgbF(under.redF() * (1 - a) + shadow.redF() * a,
                                                            under.greenF() * (1 - a) + shadow.greenF() * a,
                                                            under.blueF() * (1 - a) + shadow.blueF() * a));
            }
        }
        // Painted after the glow, so the face hides the part of the shadow beneath it.
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(face);
        painter.drawRoundedRect(QRectF(margin, margin, box.width(), box.height()), radius, radius);
        // Painting has to be finished before the pixels are read below.
        painter.end();

        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const QColor got = border > 0 ? picture.pixelColor(patchIndex(x, width, border), patchIndex(y, height, border))
                                              : picture.pixelColor(x, y);
                const QColor want = expected.pixelColor(x, y);
                const int off = std::max({std::abs(got.red() - want.red()), std::abs(got.green() - want.green()),
                                          std::abs(got.blue() - want.blue())});
                // Two levels per channel leave room for rounding in the separate mixing steps and
                // along the smoothed corners.
                if (off > 2)
                    QFAIL(qPrintable(QStringLiteral("at %1,%2: %3, expected %4")
                                         .arg(x).arg(y).arg(got.name(), want.name())));
            }
        }
    }

    void badRequestsGiveNoPicture_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("empty") << QString();
        QTest::newRow("too few parts") << QStringLiteral("2/6/0");
        // The parts follow the order of the patch arguments, with the colour fourth.
        QTest::newRow("no colour") << QStringLiteral("2/6/0/nocolour/0/0");
        QTest::newRow("not a number") << QStringLiteral("x/6/0/ff000000/0/0");
        // One part short: a single colour stands where face and backdrop are both needed.
        QTest::newRow("frame without a backdrop") << QStringLiteral("frame/2/6/0/33000000/0/1/4/ffffffff/0/0");
        // The number of parts is right, but a colour name is refused where hex digits are
        // expected.
        QTest::newRow("frame with a bad face") << QStringLiteral("frame/2/6/0/33000000/0/1/4/white/ffffffff/0/0");
    }
    void badRequestsGiveNoPicture()
    {
        QFETCH(QString, id);
        QQmlEngine engine;
        // Called for its effect on the engine: the provider is registered and outlives the object.
        delete ShadowImages::create(&engine, &engine);
        auto *provider = static_cast<QQuickImageProvider *>(engine.imageProvider(ShadowImages::providerId));
        QSize size(-1, -1);
        QVERIFY(provider->requestImage(id, &size, QSize()).isNull());
        // A size left at -1 by -1 passes as well as one set to zero, since both count as empty.
        QVERIFY(size.isEmpty());
    }

    void hugeGlowsAreBounded()
    {
        // Unbounded, the border would be 3e9, more than an int holds. The limit of 769 is what
        // glow and corner of 128 each give: 2 * (128 + 256) + 1.
        const ShadowImages::Patch patch = ShadowImages::render(1e9, 1e9, 0, QColor(0, 0, 0), QSize());
        QVERIFY(patch.image.width() <= 6 * 128 + 1);
    }
};

LUMORA_TEST_GUILESS_MAIN(TestShadowImages)
#include "tst_shadow_images.moc"

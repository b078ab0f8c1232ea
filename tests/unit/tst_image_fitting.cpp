// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What a network picture keeps once decoded: only the part its box shows.
#include "core/widgets/network_image_loader.h"
#include "tests/support/test_main.h"

#include <QPainter>
#include <QTest>

using namespace lumora;

namespace {

// Left third red, middle green, right third blue: shows which part was kept.
QImage stripes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const int third = size.width() / 3;
    painter.fillRect(0, 0, third, size.height(), Qt::red);
    painter.fillRect(third, 0, size.width() - 2 * third, size.height(), Qt::green);
    painter.fillRect(size.width() - third, 0, third, size.height(), Qt::blue);
    return image;
}

} // namespace

class TestImageFitting : public QObject
{
    Q_OBJECT
private slots:
    void keepsTheCentredPartOfTheBoxShape_data()
    {
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("kept");
        // A 16:9 cover scaled to cover a wide card: the rows above and below go.
        QTest::newRow("wide box") << QSize(1300, 731) << QSize(1300, 257) << QSize(1300, 257);
        // A picture smaller than its box keeps its pixels; the view scales it up.
        QTest::newRow("small picture") << QSize(300, 300) << QSize(600, 200) << QSize(300, 100);
        QTest::newRow("tall box") << QSize(400, 300) << QSize(100, 300) << QSize(100, 300);
        QTest::newRow("same shape") << QSize(200, 100) << QSize(100, 50) << QSize(200, 100);
        QTest::newRow("no box") << QSize(200, 100) << QSize() << QSize(200, 100);
        QTest::newRow("empty box") << QSize(200, 100) << QSize(0, 40) << QSize(200, 100);
    }
    void keepsTheCentredPartOfTheBoxShape()
    {
        QFETCH(QSize, natural);
        QFETCH(QSize, box);
        QFETCH(QSize, kept);
        const QImage fitted = NetworkImageLoader::fitToBox(stripes(natural), box);
        QCOMPARE(fitted.size(), kept);
        // The middle of the picture is the middle of what is kept.
        QCOMPARE(fitted.pixelColor(fitted.width() / 2, fitted.height() / 2), QColor(Qt::green));
    }

    void roundCutsTheCornersAway()
    {
        const QImage fitted =
            NetworkImageLoader::fitToBox(stripes(QSize(90, 60)), QSize(40, 40), NetworkImageLoader::Finish::Round);
        QCOMPARE(fitted.size(), QSize(60, 60));
        QVERIFY(fitted.hasAlphaChannel());
        for (const QPoint corner : {QPoint(0, 0), QPoint(59, 0), QPoint(0, 59), QPoint(59, 59)})
            QCOMPARE(fitted.pixelColor(corner).alpha(), 0);
        QCOMPARE(fitted.pixelColor(30, 30), QColor(Qt::green));
        QCOMPARE(fitted.pixelColor(1, 30).alpha() > 0, true); // the circle reaches the edges
    }

    // Darker at the bottom than at the top; drawn without blending when the
    // picture has no see-through pixel, and with it when it has.
    void scrimDarkensTheBottomAndKeepsOpacity_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<bool>("seeThrough");
        QTest::addColumn<bool>("alphaKept");
        QTest::newRow("opaque") << QImage::Format_RGB32 << false << false;
        QTest::newRow("alpha format, all opaque") << QImage::Format_ARGB32_Premultiplied << false << false;
        QTest::newRow("see-through pixels") << QImage::Format_ARGB32_Premultiplied << true << true;
    }
    void scrimDarkensTheBottomAndKeepsOpacity()
    {
        QFETCH(QImage::Format, format);
        QFETCH(bool, seeThrough);
        QFETCH(bool, alphaKept);
        QImage picture(100, 100, format);
        picture.fill(Qt::white);
        if (seeThrough)
            picture.setPixelColor(50, 0, Qt::transparent);
        const QImage fitted = NetworkImageLoader::fitToBox(picture, QSize(100, 100), NetworkImageLoader::Finish::Scrim);
        QCOMPARE(fitted.hasAlphaChannel(), alphaKept);
        QCOMPARE(fitted.pixelColor(10, 0), QColor(Qt::white));
        QVERIFY(fitted.pixelColor(10, 99).lightness() < 100);
        QVERIFY(fitted.pixelColor(10, 50).lightness() < 255);
    }

    void nothingDecodedStaysNothing()
    {
        QVERIFY(NetworkImageLoader::fitToBox(QImage(), QSize(40, 40), NetworkImageLoader::Finish::Round).isNull());
    }
};

LUMORA_TEST_GUILESS_MAIN(TestImageFitting)
#include "tst_image_fitting.moc"

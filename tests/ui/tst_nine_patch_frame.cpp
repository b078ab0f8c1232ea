// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A shadow drawn without its middle must look exactly like the whole
// nine-patch everywhere but the middle, which its card covers.
#include "core/main.h"
#include "core/widgets/nine_patch_frame.h"
#include "tests/support/test_main.h"

#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace lumora;

class TestNinePatchFrame : public QObject
{
    Q_OBJECT
private slots:
    void drawsTheNinePatchButItsMiddle_data()
    {
        QTest::addColumn<double>("blur");
        QTest::addColumn<QSize>("box");
        QTest::newRow("course card at rest") << 4.0 << QSize(268, 191);
        QTest::newRow("course card hovered") << 16.0 << QSize(268, 191);
        QTest::newRow("menu") << 20.0 << QSize(180, 60);
    }
    void drawsTheNinePatchButItsMiddle()
    {
        QFETCH(double, blur);
        QFETCH(QSize, box);
        QQmlApplicationEngine engine;
        prepareEngine(engine);
        const QByteArray qml = QStringLiteral(
            "import QtQuick\nimport QtQuick.Window\nimport Lumora\n"
            "Window {\n id: scene; width: 900; height: 400; visible: true; color: 'white'\n"
            " readonly property var patch: ShadowImages.patch(%1, %2, 0, '#ff203040', %3, %4)\n"
            " readonly property real side: 2 * patch.extent\n"
            " BorderImage { objectName: 'whole'; x: 10; y: 10; width: %3 + scene.side; height: %4 + scene.side\n"
            "   source: scene.patch.source; smooth: true\n"
            "   border { left: scene.patch.border; right: scene.patch.border; top: scene.patch.border;"
            " bottom: scene.patch.border } }\n"
            " NinePatchFrame { objectName: 'frame'; x: 450; y: 10; width: %3 + scene.side; height: %4 + scene.side\n"
            "   source: scene.patch.source; border: scene.patch.border }\n"
            "}\n").arg(blur / 2).arg(4 + blur / 2).arg(box.width()).arg(box.height()).toUtf8();
        engine.loadData(qml, QUrl(QStringLiteral("qrc:/tst_nine_patch_frame/Scene.qml")));
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        QVERIFY(window && QTest::qWaitForWindowExposed(window));
        auto *whole = window->findChild<QQuickItem *>(QStringLiteral("whole"));
        auto *frame = window->findChild<QQuickItem *>(QStringLiteral("frame"));
        QTRY_VERIFY(whole->property("status").toInt() == 1); // BorderImage.Ready
        const int border = frame->property("border").toInt();
        QVERIFY(border > 0);

        QImage shot;
        QTRY_VERIFY((shot = window->grabWindow()).pixel(10 + border, 10 + border) != qRgb(255, 255, 255));
        const int width = int(frame->width()), height = int(frame->height());
        int drawn = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const QRgb expected = shot.pixel(10 + x, 10 + y);
                const QRgb got = shot.pixel(450 + x, 10 + y);
                const bool middle = x >= border && x < width - border && y >= border && y < height - border;
                if (middle) {
                    if (got != qRgb(255, 255, 255))
                        QFAIL(qPrintable(QStringLiteral("the middle is drawn at %1,%2").arg(x).arg(y)));
                    continue;
                }
                drawn += expected != qRgb(255, 255, 255);
                if (qAbs(qGray(expected) - qGray(got)) > 2)
                    QFAIL(qPrintable(QStringLiteral("at %1,%2: %3, the nine-patch %4")
                                         .arg(x).arg(y).arg(qGray(got)).arg(qGray(expected))));
            }
        }
        QVERIFY(drawn > 2 * (width + height)); // the frame itself is there
    }

    // A card whose shadow carries its face over the page colour looks as
    // one drawn with a blended shadow under a rounded fill.
    void bakedCardLooksLikeTheBlendedOne_data()
    {
        QTest::addColumn<double>("blur");
        QTest::addColumn<int>("offsetY");
        QTest::addColumn<double>("alpha");
        QTest::addColumn<QString>("page");
        QTest::newRow("course card at rest") << 4.0 << 1 << 0.2 << QStringLiteral("#ffffff");
        QTest::newRow("course card hovered") << 16.0 << 5 << 0.28 << QStringLiteral("#ffffff");
        QTest::newRow("face unlike the page") << 8.0 << 2 << 0.2 << QStringLiteral("#e8ecf2");
    }
    void bakedCardLooksLikeTheBlendedOne()
    {
        QFETCH(double, blur);
        QFETCH(int, offsetY);
        QFETCH(double, alpha);
        QFETCH(QString, page);
        QQmlApplicationEngine engine;
        prepareEngine(engine);
        const QByteArray qml = QStringLiteral(
            "import QtQuick\nimport QtQuick.Window\nimport Lumora\nimport Lumora.Widgets as W\n"
            "Window {\n id: scene; width: 700; height: 300; visible: true; color: '%4'\n"
            " component Card: Item { width: 268; height: 191 }\n"
            " CardShadow { target: blended; radius: 4; offsetY: %2; blur: %1; shadowColor: Qt.rgba(0, 0, 0, %3) }\n"
            " Card { id: blended; x: 40; y: 40\n"
            "   W.RoundedPanel { anchors.fill: parent; radius: 4; color: 'white' } }\n"
            " CardShadow { objectName: 'baked'; target: baked; radius: 4; offsetY: %2; blur: %1\n"
            "   shadowColor: Qt.rgba(0, 0, 0, %3); backdrop: scene.color; face: 'white' }\n"
            " Card { id: baked; x: 380; y: 40 }\n"
            "}\n").arg(blur).arg(offsetY).arg(alpha).arg(page).toUtf8();
        engine.loadData(qml, QUrl(QStringLiteral("qrc:/tst_nine_patch_frame/Cards.qml")));
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        QVERIFY(window && QTest::qWaitForWindowExposed(window));
        QVERIFY(window->findChild<QQuickItem *>(QStringLiteral("baked"))->property("baked").toBool());
        QImage shot;
        QTRY_VERIFY((shot = window->grabWindow()).pixel(380 + 100, 40 + 191 + offsetY) != QColor(page).rgb());
        // Everything within 40 px of either card; only the rounded corners'
        // edge pixels may differ by more than rounding.
        int edges = 0;
        for (int y = 0; y < 271; ++y) {
            for (int x = 0; x < 348; ++x) {
                const QRgb want = shot.pixel(x, y), got = shot.pixel(340 + x, y);
                const int off = std::max({qAbs(qRed(want) - qRed(got)), qAbs(qGreen(want) - qGreen(got)),
                                          qAbs(qBlue(want) - qBlue(got))});
                if (off > 3)
                    ++edges;
                if (off > 60 || edges > 32)
                    QFAIL(qPrintable(QStringLiteral("at %1,%2: %3, blended %4")
                                         .arg(x).arg(y).arg(QColor(got).name(), QColor(want).name())));
            }
        }
    }

    void patchesCoverAllButTheMiddle()
    {
        // 100 x 60 item, 21 x 21 picture with 10 px borders.
        const auto parts = NinePatchFrame::patches(QSizeF(100, 60), QSize(21, 21), 10);
        QCOMPARE(parts.size(), 8);
        qreal area = 0;
        for (const auto &part : parts) {
            QVERIFY(!part.target.intersects(QRectF(10, 10, 80, 40)));
            area += part.target.width() * part.target.height();
        }
        QCOMPARE(area, 100.0 * 60 - 80 * 40);
        // No border: the whole picture over the item.
        const auto whole = NinePatchFrame::patches(QSizeF(52, 52), QSize(52, 52), 0);
        QCOMPARE(whole.size(), 1);
        QCOMPARE(whole.first().target, QRectF(0, 0, 52, 52));
        // An item narrower than both borders shares it between them.
        const auto narrow = NinePatchFrame::patches(QSizeF(12, 60), QSize(21, 21), 10);
        for (const auto &part : narrow)
            QVERIFY(part.target.left() >= 0 && part.target.right() <= 12);
        QVERIFY(NinePatchFrame::patches(QSizeF(0, 0), QSize(21, 21), 10).isEmpty());
    }
};

LUMORA_TEST_MAIN(TestNinePatchFrame)
#include "tst_nine_patch_frame.moc"

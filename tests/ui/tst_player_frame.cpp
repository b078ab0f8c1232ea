// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The player draws the stream's frames into the window on the OpenGL scene
// graph (under Xvfb, Mesa's software GL): the grabbed window shows the
// clip's picture where the video lies.

#include "core/app_config.h"
#include "core/localization.h"
#include "core/main.h"
#include "hls_player.h"
#include "mpv_core.h"
#include "tests/support/demo_server_process.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickGraphicsConfiguration>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>

#include <mpv/client.h>

#include <cstring>

using namespace lumora;

namespace {
const QByteArray kApiKey = "player-frame-key";

// The frame on screen as mpv's software path converts it, the reference for
// the colours the window shows.
QImage mpvScreenshot(mpv_handle *handle)
{
    const char *args[] = {"screenshot-raw", "video", nullptr};
    mpv_node result{};
    if (mpv_command_ret(handle, args, &result) < 0)
        return {};
    QImage image;
    if (result.format == MPV_FORMAT_NODE_MAP) {
        qint64 width = 0, height = 0, stride = 0;
        QByteArray format;
        const mpv_byte_array *data = nullptr;
        for (int i = 0; i < result.u.list->num; ++i) {
            const char *key = result.u.list->keys[i];
            const mpv_node &value = result.u.list->values[i];
            if (std::strcmp(key, "w") == 0)
                width = value.u.int64;
            else if (std::strcmp(key, "h") == 0)
                height = value.u.int64;
            else if (std::strcmp(key, "stride") == 0)
                stride = value.u.int64;
            else if (std::strcmp(key, "format") == 0)
                format = value.u.string;
            else if (std::strcmp(key, "data") == 0)
                data = value.u.ba;
        }
        // bgr0: bytes B, G, R, unused; RGB32 on a little-endian machine.
        if (format == "bgr0" && data && qint64(data->size) >= stride * height)
            image = QImage(static_cast<const uchar *>(data->data), int(width), int(height), int(stride),
                           QImage::Format_RGB32)
                        .copy();
    }
    mpv_free_node_contents(&result);
    return image;
}

// The mean colour of `part`, given in fractions of the image.
QColor meanColour(const QImage &image, const QRectF &part)
{
    const QRect area(qRound(part.x() * image.width()), qRound(part.y() * image.height()),
                     qRound(part.width() * image.width()), qRound(part.height() * image.height()));
    double red = 0, green = 0, blue = 0;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            red += c.red();
            green += c.green();
            blue += c.blue();
            ++count;
        }
    return count ? QColor(qRound(red / count), qRound(green / count), qRound(blue / count)) : QColor();
}

QString describe(const QColor &c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}
} // namespace

class TestPlayerFrame : public QObject
{
    Q_OBJECT

    QProcess m_server;
    QString m_base;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Localization::instance().init();
        m_base = test::startDemoServer(m_server, kApiKey);
        QVERIFY(!m_base.isEmpty());
        AppConfig config;
        config.siteUrl = m_base;
        AppConfig::setCurrent(config);
    }

    void cleanupTestCase() { test::stopDemoServer(m_server); }

    void drawsTheVideo()
    {
        const QStringList streams = test::demoLessonStreams(m_base, kApiKey);
        QVERIFY(!streams.isEmpty());
        QQmlApplicationEngine engine;
        prepareEngine(engine);
        engine.setInitialProperties({{QStringLiteral("address"), streams.first()}});
        engine.loadData(R"(
import QtQuick
import QtQuick.Window
import Lumora.Player
Window {
    property string address
    width: 640
    height: 360
    visible: true
    color: "black"
    HlsVideoPlayer { anchors.fill: parent; address: parent.Window.window.address }
}
)");
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);
        // The surface the program draws on: no depth or stencil buffer, and
        // a renderer that does not expect one.
        QCOMPARE(window->format().depthBufferSize(), 0);
        QCOMPARE(window->format().stencilBufferSize(), 0);
        QVERIFY(!window->graphicsConfiguration().isDepthBufferEnabledFor2D());
        auto *player = window->findChild<player::HlsPlayer *>(QStringLiteral("hlsPlayer"));
        QVERIFY(player);
        QVERIFY(!player->headless());
        if (player->status() == player::HlsPlayer::Failed && player->errorReason().contains(QLatin1String("404")))
            QSKIP("no lesson clips were made (ffmpeg missing at build time)");
        QTRY_VERIFY_WITH_TIMEOUT(player->frameShown(), 30000);

        // The upper half of the picture (the controls lie over the lower
        // edge): the clip's gradient, not the black of an empty player.
        int lit = 0, samples = 0;
        QSet<QRgb> colours;
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
            const QImage frame = window->grabWindow();
            lit = samples = 0;
            colours.clear();
            for (int y = frame.height() / 10; y < frame.height() / 2; y += 6)
                for (int x = frame.width() / 10; x < frame.width() * 9 / 10; x += 6) {
                    const QColor c = frame.pixelColor(x, y);
                    ++samples;
                    lit += c.red() + c.green() + c.blue() > 60;
                    colours.insert(c.rgb());
                }
            return lit > samples * 9 / 10 && colours.size() > 20;
        }()), 20000);

        // Channel for channel the colours of the stream: the same paused
        // frame as mpv's software path converts it is the reference, cell
        // by cell over the upper half.
        player->togglePause();
        QTRY_VERIFY(player->paused());
        QString mismatch;
        int redBlueApart = 0;
        const auto matches = [&] {
            const QImage reference = mpvScreenshot(player->core()->handle());
            const QImage shown = window->grabWindow();
            if (reference.isNull())
                return false;
            mismatch.clear();
            redBlueApart = 0;
            for (int row = 0; row < 2; ++row)
                for (int column = 0; column < 4; ++column) {
                    const QRectF cell(0.1 + column * 0.2, 0.1 + row * 0.2, 0.2, 0.2);
                    const QColor expected = meanColour(reference, cell), drawn = meanColour(shown, cell);
                    redBlueApart = qMax(redBlueApart, qAbs(expected.red() - expected.blue()));
                    if (qAbs(drawn.red() - expected.red()) > 8 || qAbs(drawn.green() - expected.green()) > 8
                        || qAbs(drawn.blue() - expected.blue()) > 8)
                        mismatch += describe(drawn) + QStringLiteral(" drawn, mpv's ") + describe(expected) + u' ';
                }
            return mismatch.isEmpty();
        };
        QTRY_VERIFY2_WITH_TIMEOUT(matches(), qPrintable(mismatch), 5000);
        // Else a swap of red and blue would go unseen.
        QVERIFY2(redBlueApart > 24, qPrintable(QString::number(redBlueApart)));
    }
};

int main(int argc, char **argv)
{
    // As the program does: mpv renders through the OpenGL scene graph.
    prepareWindowSurfaces();
    QGuiApplication app(argc, argv);
    TestPlayerFrame test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_player_frame.moc"

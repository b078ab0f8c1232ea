// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The player draws the stream's frames into the window on the OpenGL scene
// graph (under Xvfb, Mesa's software GL): the grabbed window shows the
// clip's picture where the video lies.

#include "core/app_config.h"
#include "core/localization.h"
#include "core/main.h"
#include "hls_player.h"
#include "tests/support/demo_server_process.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>

using namespace lumora;

namespace {
const QByteArray kApiKey = "player-frame-key";
}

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
    }
};

int main(int argc, char **argv)
{
    // As the program does: mpv renders through the OpenGL scene graph.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    TestPlayerFrame test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_player_frame.moc"

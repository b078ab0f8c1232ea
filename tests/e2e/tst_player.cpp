// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The lesson video player against the demo server, headless (no video or
// audio output): it plays with the site's Referer on every request, loops,
// shows why a stream cannot be played, and stops when it is disposed.

#include "core/app_config.h"
#include "core/localization.h"
#include "features/courses/playback_memory.h"
#include "core/main.h"
#include "core/platform/keep_awake.h"
#include "hls_player.h"
#include "mpv_core.h"
#include "tests/support/demo_server_process.h"
#include "tests/support/qml_warnings.h"
#include "tests/support/test_doubles.h"
#include "tests/support/private_app_data.h"
#include "tests/support/test_main.h"

#include <QAccessible>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace lumora;
using lumora::player::HlsPlayer;

namespace {
const QByteArray kPlayerKey = "player-e2e-key";
}

class TestPlayer : public QObject
{
    Q_OBJECT

    QProcess m_server;
    QByteArray m_log;
    QString m_base;
    QStringList m_streams;

    void useSite(const QString &siteUrl)
    {
        AppConfig config;
        config.siteUrl = siteUrl;
        AppConfig::setCurrent(config);
    }

    // The server's log lines for lesson streams since `from`.
    QStringList streamRequests(qsizetype from = 0) const
    {
        return QString::fromUtf8(m_log.mid(from)).split(QLatin1Char('\n')).filter(QStringLiteral(" /store/courses/"));
    }

    // A window holding one HlsVideoPlayer, as the course screen makes it.
    struct PlayerWindow {
        QQmlApplicationEngine engine;
        QStringList qmlWarnings;
        QQuickWindow *window = nullptr;
        QQuickItem *view = nullptr;

        explicit PlayerWindow(const QString &address)
        {
            prepareEngine(engine);
            test::collectQmlWarnings(engine, qmlWarnings);
            engine.setInitialProperties({{QStringLiteral("address"), address}});
            engine.loadData(R"(
import QtQuick
import QtQuick.Window
import Lumora.Player
Window {
    property string address
    width: 800
    height: 450
    visible: true
    HlsVideoPlayer { anchors.fill: parent; address: parent.Window.window.address }
}
)");
            window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
            if (window && QTest::qWaitForWindowExposed(window))
                view = window->findChild<QQuickItem *>(QStringLiteral("hlsVideoPlayer"));
        }
        ~PlayerWindow() { delete window; }

        template<typename T = QQuickItem>
        T *find(const char *name) const
        {
            return window->findChild<T *>(QString::fromLatin1(name));
        }
    };

private slots:
    void initTestCase()
    {
        // Volume, speeds and places of an earlier or a parallel run do not
        // carry over.
        test::usePrivateAppData();
        Localization::instance().init();
        connect(&m_server, &QProcess::readyReadStandardError, this, [this] { m_log += m_server.readAllStandardError(); });
        m_base = test::startDemoServer(m_server, kPlayerKey);
        QVERIFY(!m_base.isEmpty());
        m_streams = test::demoLessonStreams(m_base, kPlayerKey);
        QVERIFY(m_streams.size() >= 2);
        QNetworkAccessManager network;
        QNetworkRequest request{QUrl(m_streams.first())};
        request.setRawHeader("Referer", m_base.toUtf8());
        QNetworkReply *reply = network.get(request);
        QTRY_VERIFY(reply->isFinished());
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 404)
            QSKIP("no lesson clips were made (ffmpeg missing at build time)");
        delete reply;
    }

    void cleanupTestCase() { test::stopDemoServer(m_server); }

    void init() { useSite(m_base); }

    void playsLoopsAndSendsTheSiteAsReferer()
    {
        const qsizetype logStart = m_log.size();
        HlsPlayer player;
        QVERIFY(player.headless()); // offscreen: no GL scene graph
        player.setAddress(m_streams.first());
        player.start();
        QTRY_COMPARE_WITH_TIMEOUT(player.status(), HlsPlayer::Playing, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(player.position() > 0.5, 20000);
        QVERIFY(!player.paused());
        QVERIFY(player.frameShown());
        QVERIFY(player.duration() > 2);
        QCOMPARE(player.videoAspect(), 640.0 / 360.0);

        // Near the end it starts again from the beginning.
        double highest = 0;
        bool wrapped = false;
        connect(&player, &HlsPlayer::positionChanged, this, [&] {
            highest = std::max(highest, player.position());
            if (highest > player.duration() - 1.5 && player.position() < 1.0)
                wrapped = true;
        });
        player.seek(player.duration() - 1.0);
        QTRY_VERIFY_WITH_TIMEOUT(wrapped, 20000);
        QCOMPARE(player.status(), HlsPlayer::Playing);

        // The server refuses stream requests without the site as Referer,
        // so every one answered 200 carried it.
        const QStringList requests = streamRequests(logStart);
        QVERIFY(!requests.filter(QStringLiteral(".m3u8 ")).isEmpty());
        QVERIFY(!requests.filter(QStringLiteral(".ts ")).isEmpty());
        for (const QString &line : requests)
            QVERIFY2(line.endsWith(QLatin1String(" 200")), qPrintable(line));
    }

    // An HTTPS lesson plays only from a server a trusted authority vouches
    // for: the ca-file's beside the system's, and no certificate error is
    // ignored.
    void httpsLessonNeedsATrustedCertificate_data()
    {
        QTest::addColumn<bool>("trusted");
        QTest::newRow("its certificate trusted with the ca-file") << true;
        QTest::newRow("not trusted: nothing played") << false;
    }
    void httpsLessonNeedsATrustedCertificate()
    {
        QFETCH(bool, trusted);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcess server;
        QByteArray log;
        connect(&server, &QProcess::readyReadStandardError, this, [&] { log += server.readAllStandardError(); });
        const QString base = test::startDemoServer(
            server, kPlayerKey, {QStringLiteral("--tls"), QStringLiteral("--sessions-file"), dir.filePath(QStringLiteral("sessions.json"))});
        auto stop = qScopeGuard([&] { test::stopDemoServer(server); });
        QVERIFY2(base.startsWith(QStringLiteral("https://")), qPrintable(base));
        AppConfig config;
        config.siteUrl = base;
        if (trusted)
            config.caFile = dir.filePath(QStringLiteral("demo-tls-certificate.pem"));
        AppConfig::setCurrent(config);

        HlsPlayer player;
        player.setAddress(base + m_streams.first().mid(m_base.size()));
        player.start();
        if (trusted) {
            QTRY_COMPARE_WITH_TIMEOUT(player.status(), HlsPlayer::Playing, 20000);
            QTRY_VERIFY_WITH_TIMEOUT(player.position() > 0.5, 20000);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(player.status(), HlsPlayer::Failed, player::kStallLimitMs + 15000);
        QVERIFY(!player.frameShown());
        QTest::qWait(200);
        log += server.readAllStandardError();
        QVERIFY2(!log.contains(" /store/courses/"), log.constData());
    }

    void controlsActOnTheStream()
    {
        HlsPlayer player;
        player.setAddress(m_streams.first());
        player.start();
        QTRY_VERIFY_WITH_TIMEOUT(player.position() > 0.3, 20000);

        QVERIFY(player.handleKey(Qt::Key_Space, Qt::NoModifier));
        QVERIFY(player.paused());
        // Stopped time does not move (the pause reaches mpv's thread first).
        QTest::qWait(300);
        const double pausedAt = player.position();
        QTest::qWait(500);
        QCOMPARE(player.position(), pausedAt);
        QVERIFY(player.handleKey(Qt::Key_Space, Qt::NoModifier));
        QTRY_VERIFY_WITH_TIMEOUT(player.position() > pausedAt + 0.2, 10000);

        QVERIFY(player.handleKey(Qt::Key_BracketRight, Qt::NoModifier));
        QTRY_COMPARE(player.speed(), 1.25);
        QVERIFY(player.handleKey(Qt::Key_Down, Qt::NoModifier));
        QTRY_COMPARE(player.volume(), 95.0);
        QVERIFY(player.handleKey(Qt::Key_M, Qt::NoModifier));
        QTRY_VERIFY(player.muted());
        QVERIFY(!player.handleKey(Qt::Key_Escape, Qt::NoModifier));

        player.seek(10);
        QTRY_VERIFY_WITH_TIMEOUT(player.position() >= 10 && player.position() < 15, 10000);
        QVERIFY(player.handleKey(Qt::Key_Left, Qt::NoModifier));
        QTRY_VERIFY_WITH_TIMEOUT(player.position() >= 5 && player.position() < 9, 10000);
    }

    // Full screen asks for keep-awake; leaving it keeps the state start-up
    // set (awake for the run), so nothing is released.
    void fullScreenKeepsTheDisplayAwake()
    {
        test::FakeKeepAwake keepAwake;
        KeepAwake::setCurrent(&keepAwake);
        HlsPlayer player;
        QVERIFY(player.handleKey(Qt::Key_F, Qt::NoModifier));
        QVERIFY(player.fullScreen());
        QTRY_COMPARE(keepAwake.calls, 1);
        QVERIFY(player.handleKey(Qt::Key_Escape, Qt::NoModifier));
        QVERIFY(!player.fullScreen());
        QTest::qWait(50);
        QCOMPARE(keepAwake.calls, 1);
        KeepAwake::setCurrent(nullptr);
    }

    void controlsHideWithoutMovement()
    {
        HlsPlayer player;
        QVERIFY(player.controlsVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!player.controlsVisible(), 10000);
        player.interact();
        QVERIFY(player.controlsVisible());
        player.setSeeking(true); // held progress bar
        QTest::qWait(player::kControlsHideMs + 500);
        QVERIFY(player.controlsVisible());
        player.setSeeking(false);
        QTRY_VERIFY_WITH_TIMEOUT(!player.controlsVisible(), 10000);
        // An open menu holds them too.
        player.setMenuOpen(true);
        QVERIFY(player.controlsVisible());
        QTest::qWait(player::kControlsHideMs + 500);
        QVERIFY(player.controlsVisible());
        player.setMenuOpen(false);
        QTRY_VERIFY_WITH_TIMEOUT(!player.controlsVisible(), 10000);
    }

    void streamThatCannotBePlayedShowsWhy_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no such lesson") << "/store/courses/1/lessons/999999/index.m3u8" << "" << "404";
        QTest::newRow("site is not the server's") << "" << "http://127.0.0.1:9" << "403";
        QTest::newRow("not a stream") << "/" << "" << "\\S";
    }

    void streamThatCannotBePlayedShowsWhy()
    {
        QFETCH(QString, address);
        QFETCH(QString, site);
        QFETCH(QString, reason);
        if (!site.isEmpty())
            useSite(site);
        PlayerWindow shown(address.isEmpty() ? m_streams.first() : m_base + address);
        QVERIFY(shown.view);
        auto *error = shown.find("playerError");
        QTRY_VERIFY_WITH_TIMEOUT(error->isVisible(), 20000);
        // The HTTP status may reach the player just after the failure.
        const QRegularExpression expected(reason);
        auto *text = shown.find("playerErrorReason");
        QTRY_VERIFY2_WITH_TIMEOUT(expected.match(text->property("text").toString()).hasMatch(),
                                  qPrintable(text->property("text").toString()), 10000);
        QVERIFY(!shown.find("playerControls")->isVisible());
        VERIFY_NO_QML_WARNINGS(shown);
    }

    // A server that stops answering ends in the error display with a retry
    // button; once it answers again, the retry plays the lesson.
    void lastingFailureOffersARetry()
    {
        ::kill(pid_t(m_server.processId()), SIGSTOP);
        auto resume = qScopeGuard([this] { ::kill(pid_t(m_server.processId()), SIGCONT); });
        PlayerWindow shown(m_streams.at(1));
        QVERIFY(shown.view);
        auto *player = shown.find<HlsPlayer>("hlsPlayer");
        // Not the half minute a student waits: the same path, sooner.
        player->setStallLimitMs(3000);
        QTRY_COMPARE_WITH_TIMEOUT(player->status(), HlsPlayer::Failed, player->stallLimitMs() + 15000);
        auto *retry = shown.find("playerRetryButton");
        QVERIFY(retry->isVisible());
        QVERIFY(shown.find("playerError")->isVisible());
        resume.dismiss();
        ::kill(pid_t(m_server.processId()), SIGCONT);
        QMetaObject::invokeMethod(retry, "activated");
        QCOMPARE(player->status(), HlsPlayer::Opening);
        QTRY_COMPARE_WITH_TIMEOUT(player->status(), HlsPlayer::Playing, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(player->position() > 0.3, 20000);
        QVERIFY(!shown.find("playerError")->isVisible());
        VERIFY_NO_QML_WARNINGS(shown);
    }

    // Every control is reached with Tab and has a name in the current
    // language.
    void controlsAreReachedWithTabAndNamed()
    {
        PlayerWindow shown(m_streams.first());
        QVERIFY(shown.view);
        // The first lesson offers subtitles and qualities.
        QTRY_VERIFY_WITH_TIMEOUT(shown.find("tracksButton")->isVisible(), 20000);
        const QStringList expected = {QStringLiteral("hlsVideoPlayer"), QStringLiteral("playPauseButton"),
                                      QStringLiteral("progressBar"), QStringLiteral("muteButton"),
                                      QStringLiteral("volumeSlider"), QStringLiteral("speedButton"),
                                      QStringLiteral("tracksButton"), QStringLiteral("fullScreenButton")};
        shown.view->forceActiveFocus();
        QStringList reached;
        for (int i = 0; i < expected.size(); ++i) {
            QQuickItem *focused = shown.window->activeFocusItem();
            QVERIFY(focused);
            reached << focused->objectName();
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(focused);
            QVERIFY(accessible);
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(focused->objectName()));
            QTest::keyClick(shown.window, Qt::Key_Tab);
        }
        QCOMPARE(reached, expected);
        VERIFY_NO_QML_WARNINGS(shown);
    }

    // The first lesson of the demo course has two subtitle tracks and two
    // qualities; the menu chooses among them. A lesson without a choice
    // shows no menu.
    void tracksMenuChoosesSubtitlesAndQuality()
    {
        const qsizetype logStart = m_log.size();
        PlayerWindow shown(m_streams.first());
        auto *player = shown.find<HlsPlayer>("hlsPlayer");
        QTRY_VERIFY_WITH_TIMEOUT(player->trackMenuList().size() > 0, 20000);
        const auto labels = [player] {
            QStringList out;
            for (const QVariant &entry : player->trackMenuList()) {
                const QVariantMap map = entry.toMap();
                out << (map.value("checked").toBool() ? QStringLiteral("*") : QString())
                        + map.value("label").toString();
            }
            return out;
        };
        QCOMPARE(labels(),
                 (QStringList{"الترجمة", "*بلا ترجمة", "العربية", "English", "الجودة", "*تلقائي", "360p", "240p"}));
        QVERIFY(shown.find("tracksButton")->isVisible());
        // While the menu is open the controls stay.
        QObject *menu = shown.window->findChild<QObject *>(QStringLiteral("tracksMenu"));
        QVERIFY(menu);
        QMetaObject::invokeMethod(menu, "open");
        QTRY_VERIFY(player->menuOpen());
        QMetaObject::invokeMethod(menu, "close");
        QTRY_VERIFY(!player->menuOpen());

        // English subtitles: the track is read from the server.
        const QVariantMap english = player->trackMenuList().at(3).toMap();
        player->selectTrack(english.value("kind").toInt(), english.value("id").toLongLong());
        QTRY_VERIFY_WITH_TIMEOUT(streamRequests(logStart).filter(QStringLiteral("subs_en.vtt")).size() > 0, 20000);
        QTRY_COMPARE(labels().at(3), QStringLiteral("*English"));
        // C hides them and shows them again.
        QVERIFY(player->handleKey(Qt::Key_C, Qt::NoModifier));
        QTRY_COMPARE(labels().at(1), QStringLiteral("*بلا ترجمة"));
        QVERIFY(player->handleKey(Qt::Key_C, Qt::NoModifier));
        QTRY_COMPARE(labels().at(3), QStringLiteral("*English"));

        // The lighter quality: its segments are read from then on.
        const QVariantMap low = player->trackMenuList().at(7).toMap();
        player->selectTrack(low.value("kind").toInt(), low.value("id").toLongLong());
        QTRY_VERIFY_WITH_TIMEOUT(streamRequests(logStart).filter(QRegularExpression("low\\d+\\.ts ")).size() > 0,
                                 20000);
        QCOMPARE(labels().mid(5), (QStringList{"تلقائي", "360p", "*240p"}));
        VERIFY_NO_QML_WARNINGS(shown);

        PlayerWindow plain(m_streams.at(1));
        auto *other = plain.find<HlsPlayer>("hlsPlayer");
        QTRY_VERIFY_WITH_TIMEOUT(other->status() == HlsPlayer::Playing, 20000);
        QTest::qWait(500);
        QVERIFY(other->trackMenuList().isEmpty());
        QVERIFY(!plain.find("tracksButton")->isVisible());
    }

    // A lesson opened again starts from the beginning and offers, for 10 s,
    // to continue where it was left; Enter takes the offer.
    void resumeChipOffersTheKeptPlace()
    {
        PlaybackMemory::setAccountOverride(QStringLiteral("5"));
        auto reset = qScopeGuard([] { PlaybackMemory::setAccountOverride(std::nullopt); });
        const QString lesson = m_streams.at(1);
        {
            PlayerWindow first(lesson);
            auto *player = first.find<HlsPlayer>("hlsPlayer");
            QTRY_VERIFY_WITH_TIMEOUT(player->status() == HlsPlayer::Playing && player->duration() > 0, 20000);
            QVERIFY(!first.find("resumeChip")->isVisible());
            player->seek(12.4);
            QTRY_VERIFY_WITH_TIMEOUT(player->position() >= 12.4, 10000);
            player->togglePause();
            QTest::qWait(200);
        } // kept when the player goes
        const auto kept = PlaybackMemory::forCurrentAccount()->position(PlaybackMemory::lessonKey(lesson));
        QVERIFY(kept && *kept >= 12 && *kept < 14);

        PlayerWindow again(lesson);
        auto *player = again.find<HlsPlayer>("hlsPlayer");
        auto *chip = again.find("resumeChip");
        QVERIFY(chip->isVisible());
        const QString text = QStringLiteral("متابعة من 00:12");
        QCOMPARE(again.find("resumeChipText")->property("text").toString(), text);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(chip);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), text);
        QTRY_VERIFY_WITH_TIMEOUT(player->status() == HlsPlayer::Playing && player->position() > 0, 20000);
        QVERIFY(player->position() < 5); // from the beginning
        again.view->forceActiveFocus();
        QTest::keyClick(again.window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(player->position() >= 12, 10000);
        QVERIFY(!chip->isVisible());

        // Left alone, the offer goes after 10 s; a click on it seeks.
        PlayerWindow third(lesson);
        auto *chip3 = third.find("resumeChip");
        QVERIFY(chip3->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!chip3->isVisible(), 20000);
        PlayerWindow fourth(lesson);
        auto *player4 = fourth.find<HlsPlayer>("hlsPlayer");
        QTRY_VERIFY_WITH_TIMEOUT(player4->status() == HlsPlayer::Playing, 20000);
        auto *chip4 = fourth.find("resumeChip");
        QTest::mouseClick(fourth.window, Qt::LeftButton, {},
                          chip4->mapToScene(QPointF(chip4->width() / 2, chip4->height() / 2)).toPoint());
        QTRY_VERIFY_WITH_TIMEOUT(player4->position() >= 12, 10000);
        VERIFY_NO_QML_WARNINGS(again);
    }

    // The speed of a course, and the volume and mute of the client, are as
    // they were left, in the next lesson and the next run.
    void speedPerCourseVolumeForAll()
    {
        {
            HlsPlayer player;
            player.setAddress(m_streams.at(1));
            player.setCourseId(QStringLiteral("1"));
            player.start();
            player.setSpeed(1.5);
            player.setVolume(40);
            player.toggleMute();
        }
        HlsPlayer sameCourse;
        sameCourse.setAddress(m_streams.at(2 % m_streams.size()));
        sameCourse.setCourseId(QStringLiteral("1"));
        sameCourse.start();
        QCOMPARE(sameCourse.speed(), 1.5);
        QCOMPARE(sameCourse.volume(), 40.0);
        QVERIFY(sameCourse.muted());
        HlsPlayer otherCourse;
        otherCourse.setAddress(m_streams.at(1));
        otherCourse.setCourseId(QStringLiteral("2"));
        otherCourse.start();
        QCOMPARE(otherCourse.speed(), 1.0);
        QCOMPARE(otherCourse.volume(), 40.0);
        // mpv itself plays at those settings.
        QTRY_VERIFY_WITH_TIMEOUT(sameCourse.position() > 0.3, 20000);
        QCOMPARE(sameCourse.speed(), 1.5);
        QVERIFY(sameCourse.muted());
        sameCourse.toggleMute();
        sameCourse.setVolume(100);
    }

    // Full screen shows only the player over the whole window; Esc ends it
    // and gives the window back its state.
    void fullScreenCoversTheWindow()
    {
        PlayerWindow shown(m_streams.first());
        QVERIFY(shown.view);
        auto *stage = shown.find("playerStage");
        QCOMPARE(stage->parentItem(), shown.view);
        shown.view->forceActiveFocus();
        QTest::keyClick(shown.window, Qt::Key_F);
        QTRY_COMPARE(shown.window->visibility(), QWindow::FullScreen);
        QCOMPARE(stage->parentItem(), shown.window->contentItem());
        QCOMPARE(stage->size(), shown.window->contentItem()->size());
        QTest::keyClick(shown.window, Qt::Key_Escape);
        QTRY_COMPARE(shown.window->visibility(), QWindow::Windowed);
        QCOMPARE(stage->parentItem(), shown.view);
        VERIFY_NO_QML_WARNINGS(shown);
    }

    // The screen destroys the player for a new address: the stream stops
    // and mpv's teardown ends on its worker.
    void disposingWhilePlayingStops()
    {
        auto shown = std::make_unique<PlayerWindow>(m_streams.at(1));
        auto *player = shown->find<HlsPlayer>("hlsPlayer");
        QVERIFY(player);
        QTRY_VERIFY_WITH_TIMEOUT(player->position() > 0.5, 20000);
        QVERIFY(shown->view->property("address").toString() == m_streams.at(1));
        delete shown->view;
        QTRY_COMPARE_WITH_TIMEOUT(player::MpvCore::pendingTeardowns(), 0, 20000);
        const qsizetype after = m_log.size();
        QTest::qWait(1000);
        QCOMPARE(streamRequests(after), QStringList());
        VERIFY_NO_QML_WARNINGS(*shown);
    }
};

LUMORA_TEST_MAIN(TestPlayer)
#include "tst_player.moc"

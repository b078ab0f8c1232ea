// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up as the user sees it: the window, its title and limits, Arabic
// right to left, and the first route shown only after the registry is full.

#include "core/app.h"
#include "core/localization.h"
#include "core/main.h"
#include "core/routes/navigator.h"
#include "core/service_registry.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_doubles.h"
#include "tests/support/test_main.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>

using namespace lumora;

// Each test loads the real main window into a fresh engine, then runs the startUp coroutine to its
// end with fakes for the platform services. The exit code, the window and the shared objects show
// what happened. The App that startUp hands back belongs to the test, which deletes it while the
// window and the fakes still exist.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Navigator and registry are single objects for the whole process, so a route or service left
    // by one test would otherwise be seen by the next.
    void init()
    {
        Navigator::instance().reset();
        ServiceRegistry::instance().reset();
    }

    void startsArabicRightToLeftWithTitleAndMinimumSize()
    {
        loadFonts();
        QQmlApplicationEngine engine;
        prepareEngine(engine);
        engine.load(QUrl(QStringLiteral("qrc:/Lumora/core/Main.qml")));
        // An engine that failed to load has no root objects. The value is then null and the check
        // below stops the test.
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        QVERIFY(window);
        // The guarded pointer turns null when the item is destroyed, which is how the end of the
        // test sees that the splash is gone and not merely hidden.
        QPointer<QQuickItem> splash = window->findChild<QQuickItem *>(QStringLiteral("splash"));
        QVERIFY(splash && splash->isVisible());

        test::FakeKeepAwake keepAwake;
        test::FakeConnectivity connectivity;
        PlatformServices services{&keepAwake, nullptr, &connectivity};
        App *root = nullptr;
        // Keeps the event loop running until the coroutine finishes, so timers and frames go on
        // during start-up.
        const int rc = QCoro::waitFor(startUp(window, services, &root));
        QCOMPARE(rc, 0);
        QCOMPARE(keepAwake.calls, 1);

        QCOMPARE(window->title(), QStringLiteral("منصة لومورا"));
        QCOMPARE(window->minimumSize(), QSize(950, 750));
        QCOMPARE(Localization::instance().locale(), QStringLiteral("ar"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);

        // Retried while events are processed, because the route may settle after startUp has
        // returned.
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/"));
        QTRY_VERIFY(!splash); // gone with its picture
        delete root;
    }

    // The player's libraries are checked once the first route is shown;
    // missing ones end start-up with 1 and say why.
    void mediaCheckRunsAfterTheFirstFrame_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("present") << QString() << 0;
        QTest::newRow("missing") << QStringLiteral("libmpv.so.2: cannot open shared object file") << 1;
    }
    void mediaCheckRunsAfterTheFirstFrame()
    {
        QFETCH(QString, missing);
        QFETCH(int, exitCode);
        QQmlApplicationEngine engine;
        prepareEngine(engine);
        engine.load(QUrl(QStringLiteral("qrc:/Lumora/core/Main.qml")));
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        QVERIFY(window);
        test::FakeKeepAwake keepAwake;
        test::FakeConnectivity connectivity;
        test::FakeMediaCheck media;
        media.missing = missing;
        // Asked once the root has drawn a frame, not before.
        bool rootDrawn = false;
        bool rootDrawnWhenAsked = false;
        // Updated at every frame, so it turns true only once a frame was swapped with the root
        // ready.
        connect(window, &QQuickWindow::frameSwapped, this, [&] { rootDrawn = window->property("rootReady").toBool(); });
        // Samples the flag at the moment of the check. Reading it after startUp would not show
        // which came first.
        media.whenAsked = [&] { rootDrawnWhenAsked = rootDrawn; };
        App *root = nullptr;
        test::LogCapture log;
        QCOMPARE(QCoro::waitFor(startUp(window, {&keepAwake, nullptr, &connectivity, &media}, &root)), exitCode);
        QCOMPARE(media.calls, 1);
        QVERIFY(rootDrawnWhenAsked);
        // Works both ways: with nothing missing the text is just the opening words, and the log
        // must not contain even those.
        QCOMPARE(log.contains(QStringLiteral("Required media components are missing: ") + missing), exitCode != 0);
        delete root;
    }

    void keepsGoingWithoutAScreenSaverService()
    {
        QQmlApplicationEngine engine;
        prepareEngine(engine);
        engine.load(QUrl(QStringLiteral("qrc:/Lumora/core/Main.qml")));
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        test::FakeKeepAwake keepAwake;
        // Keep-awake reports itself unavailable and connectivity is null, yet start-up must still
        // return 0.
        keepAwake.available = false;
        App *root = nullptr;
        QCOMPARE(QCoro::waitFor(startUp(window, {&keepAwake, nullptr, nullptr}, &root)), 0);
        delete root;
    }
};

LUMORA_TEST_MAIN(TestStartup)
#include "tst_startup.moc"

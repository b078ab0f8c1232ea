// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Application flags: the review flag from the server (whatever the status),
// the country's dial code, and the stored theme mode.

#include "core/service_registry.h"
#include "core/services/hive_services.h"
#include "features/shared/app_controller.h"
#include "features/shared/theme_controller.h"
#include "tests/support/log_capture.h"
#include "tests/support/remote_fixture.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

// Registers each controller with the ServiceRegistry only after its surroundings are ready,
// because put() runs the init hook that starts the work. For the review flag that means a scripted
// server reply, a log capture and a signal spy first; for the theme it means a store file on disk
// first. Each test builds its own RemoteFixture, and the review and theme tests run once per row
// of their data tables. Results are read from the controller's getters, its change signals and the
// captured log.
class TestAppController : public QObject
{
    Q_OBJECT

private slots:
    void reviewFlag_data()
    {
        QTest::addColumn<int>("status"); // 0: the server is down
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("logged");
        // The value is pasted into the body as raw JSON, so quotes decide its type: 1 gives
        // {"data":{"is_reviewing":1}}, while "\"1\"" gives the string "1". Both are expected to be
        // logged as a bare 1.
        auto row = [](const char *name, int status, const QByteArray &value, bool flag, const QString &logged) {
            QTest::newRow(name) << status << ("{\"data\":{\"is_reviewing\":" + value + "}}") << flag << logged;
        };
        row("true", 200, "true", true, "true");
        row("1", 200, "1", true, "1");
        row("text 1", 200, "\"1\"", true, "1");
        row("text true", 200, "\"true\"", true, "true");
        row("text TRUE", 200, "\"TRUE\"", true, "TRUE");
        row("text True", 200, "\"True\"", true, "True");
        // The body decides even under an error status, so a 500 answer carrying true still raises
        // the flag.
        row("500 still read", 500, "true", true, "true");
        row("false", 200, "false", false, "false");
        row("0", 200, "0", false, "0");
        row("2", 200, "2", false, "2");
        // Numerically equal to 1, yet the flag stays down, and the log keeps the decimal form.
        row("1.0", 200, "1.0", false, "1.0");
        row("text 0", 200, "\"0\"", false, "0");
        row("text yes", 200, "\"yes\"", false, "yes");
        row("null", 200, "null", false, "null");
        // From here on there is no is_reviewing value to paste, so the rows bypass the helper.
        // Every one of them must log null and leave the flag down.
        QTest::newRow("missing key") << 200 << QByteArray(R"({"data":{}})") << false << "null";
        QTest::newRow("data not an object") << 200 << QByteArray(R"({"data":[true]})") << false << "null";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << false << "null";
        QTest::newRow("server down") << 0 << QByteArray() << false << "null";
    }
    void reviewFlag()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, flag);
        QFETCH(QString, logged);
        RemoteFixture f(500);
        f.registerStore();
        f.connectivity.kinds = {QStringLiteral("none")}; // not asked before this request
        f.server.on("GET", "/api/is-in-review", FakeReply::json(status, body));
        // Status 0 marks the row without a server. A stopped server records nothing, which is why
        // the last check expects zero requests there.
        if (!status)
            f.server.stop();
        LogCapture log;
        auto *app = new AppController(&f.connectivity);
        QSignalSpy changed(app, &AppController::isReviewingChanged);
        ServiceRegistry::instance().put(app); // its init hook asks
        // The log line is the one signal that appears in every row: a false outcome emits no
        // change, and a stopped server sees no request. The checks below would run too early
        // without this wait.
        QTRY_VERIFY_WITH_TIMEOUT(!log.linesStartingWith(QStringLiteral("value is: ")).isEmpty(), 8000);
        QCOMPARE(log.linesStartingWith(QStringLiteral("value is: ")), QStringList{"value is: " + logged});
        QCOMPARE(app->isReviewing(), flag);
        QCOMPARE(changed.size(), flag ? 1 : 0);
        QCOMPARE(f.server.requests().size(), status ? 1 : 0);
    }

    void dialCodeFollowsCountry()
    {
        RemoteFixture f;
        f.registerStore();
        // Registering the controller sends the review request, so this gives it an answer that
        // carries no flag.
        f.server.setDefaultReply(FakeReply::json(200, "{}"));
        auto *app = new AppController(&f.connectivity);
        ServiceRegistry::instance().put(app);
        QCOMPARE(app->country(), CountryEnum::jordan);
        QCOMPARE(app->countryCode().dialCode, QStringLiteral("+962"));
        QSignalSpy changed(app, &AppController::countryCodeChanged);
        app->setCountry(CountryEnum::iraq);
        QCOMPARE(app->property("dialCode").toString(), QStringLiteral("+964"));
        // Repeating the current country must not notify. The three calls (Iraq, Iraq, Jordan)
        // therefore give two signals.
        app->setCountry(CountryEnum::iraq);
        app->setCountry(CountryEnum::jordan);
        QCOMPARE(app->countryCode(), CountryCode{QStringLiteral("+962")});
        QCOMPARE(changed.size(), 2);
    }

    void themeModeFromStore_data()
    {
        QTest::addColumn<QByteArray>("store");
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << QByteArray(R"({"is-dark-mode":true})") << true;
        QTest::newRow("light") << QByteArray(R"({"is-dark-mode":false})") << false;
        QTest::newRow("never stored") << QByteArray("{}") << false;
        QTest::newRow("malformed: light, start-up goes on") << QByteArray(R"({"is-dark-mode":"dark"})") << false;
    }
    void themeModeFromStore()
    {
        QFETCH(QByteArray, store);
        QFETCH(bool, dark);
        RemoteFixture f;
        // The value has to be on disk before registerStore() and before ThemeController is
        // registered, since the test checks what the controller picks up at start.
        QFile file(QDir(f.dir.path()).filePath(HiveServices::fileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(store);
        file.close();
        f.registerStore();
        auto *theme = new ThemeController;
        ServiceRegistry::instance().put(theme);
        QCOMPARE(theme->isDark(), dark);
        QCOMPARE(theme->themeMode(), dark ? ThemeController::ThemeMode::dark : ThemeController::ThemeMode::light);
    }
};

LUMORA_TEST_MAIN(TestAppController)
#include "tst_app_controller.moc"

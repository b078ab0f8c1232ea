// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The session and the start gate against a fake server: the gate's outcomes,
// the profile load, sign-out in its order, and the gate's view.

#include "core/localization.h"
#include "core/main.h"
#include "core/routes/desktop_router.h"
#include "core/service_registry.h"
#include "core/services/hive_services.h"
#include "core/services/rest_api_service.h"
#include "core/utils/design_units.h"
#include "features/shared/current_user_controller.h"
#include "features/shared/shared_remote_datasources.h"
#include "features/shared/user_state_controller.h"
#include "tests/support/await.h"
#include "tests/support/log_capture.h"
#include "tests/support/remote_fixture.h"
#include "tests/support/test_data.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

namespace {


// Every route shown while it lives.
struct RouteLog {
    // Routes in the order they were shown, from construction on; the route current at that moment
    // is not recorded.
    QStringList shown;
    QMetaObject::Connection c;
    RouteLog()
    {
        c = QObject::connect(&Navigator::instance(), &Navigator::currentRouteChanged,
                             [this] { shown << Navigator::instance().currentRoute(); });
    }
    // The lambda holds this and was connected without a context object, so nothing else would end
    // the connection. The Navigator is a singleton that lives on, and a later route change would
    // write into a destroyed log.
    ~RouteLog() { QObject::disconnect(c); }
};

} // namespace

// Every test builds its own fixture, but the Navigator, the ServiceRegistry and DesignUnits are
// process-wide singletons. Services must therefore be registered before find() is called or a gate
// is run, and the current route can carry over from the test before.
class TestSession : public QObject
{
    Q_OBJECT

private slots:
    // One row for each outcome of the gate. Only a token with a readable profile leads to nav.
    // Only the 401 drops a stored token and sends a logout; the other failures keep it, so a
    // passing fault does not cost the user the session.
    void gate_data()
    {
        QTest::addColumn<bool>("token");
        QTest::addColumn<int>("status"); // 0: the server is down
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("toast");
        QTest::addColumn<bool>("tokenKept");
        QTest::addColumn<bool>("logoutSent");
        const QString login = RouteNames::login, nav = RouteNames::nav;
        QTest::newRow("empty store") << false << 200 << profileAnswer() << false << login << false << false << false;
        QTest::newRow("token, profile") << true << 200 << profileAnswer() << false << nav << false << true << false;
        QTest::newRow("token, 401 Unauthenticated")
            << true << 401 << QByteArray(R"({"message":"Unauthenticated."})") << false << login << false << false << true;
        QTest::newRow("token, 500") << true << 500 << QByteArray("{}") << false << login << false << true << false;
        QTest::newRow("token, not JSON") << true << 200 << QByteArray("<html>") << false << login << false << true
                                         << false;
        // The profile request still goes out and is answered with 200, as the header check in
        // gate() requires, yet with no connection reported the gate ends on sign-in.
        QTest::newRow("token, offline after the answer") << true << 200 << profileAnswer() << true << login << false << true
                                                         << false;
        // The only row with a toast: a server that cannot be reached is shown to the user, while
        // an answer that cannot be used is only logged.
        QTest::newRow("token, server down") << true << 0 << QByteArray() << false << login << true << true << false;
    }
    void gate()
    {
        QFETCH(bool, token);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, offline);
        QFETCH(QString, route);
        QFETCH(bool, toast);
        QFETCH(bool, tokenKept);
        QFETCH(bool, logoutSent);
        RemoteFixture f(1000);
        f.registerSession();
        if (token)
            f.hive->setToken(QStringLiteral("secret-tok-7"));
        // Replaces the reported connection kinds before the gate runs; the fake server itself
        // stays up.
        if (offline)
            f.connectivity.kinds = {QStringLiteral("none")};
        f.server.on("GET", "/api/panel/profile-setting", FakeReply::json(status, body));
        f.server.on("POST", "/api/logout", FakeReply::json(200, "{}"));
        // For status 0 the reply registered above is never served, because the server stops before
        // the gate asks.
        if (!status)
            f.server.stop();

        // Starts after the fixture is set up, so the line counts below cover the gate and not the
        // registration.
        LogCapture log;
        UserStateController gate;
        // Collects the toasts in the fixture instead of showing them, so their number and text can
        // be compared.
        gate.setErrorToast([&](const QString &m) { f.toasts << m; });
        RouteLog routes;
        QElapsedTimer clock;
        clock.start();
        // The gate has to come to an end in every row, with the server down as well, before its
        // results are read.
        QVERIFY(finish(gate.fetchData()).value);

        QCOMPARE(Navigator::instance().currentRoute(), route);
        // Nothing secret reaches the diagnostic log.
        for (const QString &secret : {QStringLiteral("secret-tok-7"), QStringLiteral("test-api-key")})
            QVERIFY(!log.contains(secret));
        // The final route alone would not show a gate that opened nav and then fell back to
        // sign-in; the record of shown routes does.
        QCOMPARE(routes.shown.contains(RouteNames::nav), route == RouteNames::nav);
        // Comparing whole lists also fixes the number of toasts at one or none. The text is looked
        // up through Localization, so the test does not depend on the language.
        QCOMPARE(f.toasts, toast ? QStringList{Localization::instance().tr(QStringLiteral("errorOccuredPleaseCloseTheAppAndTryAgain"))}
                                 : QStringList());
        QCOMPARE(f.hive->getToken().has_value(), tokenKept);
        // Landing on sign-in with a token says why (never with the body).
        if (token && route == RouteNames::login)
            QCOMPARE(log.linesStartingWith(status ? QStringLiteral("The profile could not be loaded: ")
                                                  : QStringLiteral("The start gate could not load the profile"))
                         .size(),
                     1);
        QVERIFY(!log.contains(QStringLiteral("<html>")));
        auto *user = ServiceRegistry::instance().find<CurrentUserController>();
        // The user is filled in only when the gate opens nav; a failed load must leave no name
        // behind.
        QCOMPARE(user->fullName(), route == RouteNames::nav ? kStudentName : QString());
        if (!token) {
            // The 950 ms bound leaves 50 ms of slack for timers. Without a token there is nothing
            // to load, so the server must see no request at all.
            QVERIFY(clock.elapsed() >= 950); // the logo shows for about a second
            QVERIFY(f.server.requests().isEmpty());
        } else if (status) {
            // value(0) gives a default entry when no request was recorded, so a missing one fails
            // the comparison instead of reading past the end. The row with the server down has
            // nothing to compare.
            QCOMPARE(f.server.requestsTo("/api/panel/profile-setting").value(0).header("Authorization"),
                     QByteArray("Bearer secret-tok-7"));
        }
        if (logoutSent) {
            // The logout is not awaited by the gate, so the test waits for two requests: the
            // profile and then the logout.
            QVERIFY(f.server.waitForRequests(2));
            const auto logout = f.server.requestsTo("/api/logout");
            QCOMPARE(logout.size(), 1);
            // The store has already lost the token at this point, yet the logout must still carry
            // it, so the request has to take its token before the store is cleared.
            QCOMPARE(logout.first().header("Authorization"), QByteArray("Bearer secret-tok-7"));
            QCOMPARE(logout.first().body, QByteArray("null"));
            QVERIFY(f.hive->containsKey(QStringLiteral("allow-notification-to-app")));
        } else {
            // An unwanted logout would arrive a little later than the gate ends, so the test gives
            // it 20 ms before it looks for none.
            QTest::qWait(20);
            QVERIFY(f.server.requestsTo("/api/logout").isEmpty());
        }
    }

    // A token stored as a number counts as none: requests go out signed
    // out, the gate opens sign-in without a toast, and the next sign-in
    // replaces it.
    void tokenOfTheWrongKindCountsAsNone()
    {
        RemoteFixture f(1000);
        {
            // The inner scope closes the file and so flushes it before registerSession() opens the
            // store; otherwise the store could read an empty file.
            QFile file(QDir(f.dir.path()).filePath(HiveServices::fileName));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(R"({"x-auth-token":12345,"allow-notification-to-app":false})");
        }
        // The capture must exist before registerSession(), because the warning is logged while the
        // store is being opened.
        LogCapture log;
        f.registerSession();
        QCOMPARE(log.linesStartingWith(QStringLiteral("Ignoring the stored session token: expected text, got number")).size(), 1);
        QCOMPARE(f.hive->getToken(), std::nullopt);
        // Only the token is ignored; the other value from the same file is still read.
        QCOMPARE(f.hive->getAllowNotificationToApp(), false);

        f.server.setDefaultReply(FakeReply::json(200, "{}"));
        QVERIFY(finish(RestApiService::get(QStringLiteral("x"))).value);
        // With no usable token the header is sent with the word null in its place, never with the
        // number 12345.
        QCOMPARE(f.server.requests().first().header("Authorization"), QByteArray("Bearer null"));

        UserStateController gate;
        gate.setErrorToast([&](const QString &m) { f.toasts << m; });
        QVERIFY(finish(gate.fetchData()).value);
        QCOMPARE(Navigator::instance().currentRoute(), RouteNames::login);
        // A token of the wrong kind is treated as being signed out, not as an error, so the user
        // sees no message.
        QVERIFY(f.toasts.isEmpty());

        QVERIFY(finish(f.hive->setToken(QStringLiteral("fresh"))).value);
        QCOMPARE(f.hive->getToken(), QStringLiteral("fresh"));
        // The new token is readable through getToken() although the store has no such key any
        // more: the numeric entry is gone and the token is not written back beside the other
        // settings.
        QVERIFY(!f.hive->containsKey(HiveKeys::token));
    }

    // A keyring that takes long to answer (its unlock prompt is open) keeps
    // the gate on its logo: a diagnostic line after 5 s, then the real answer
    // decides, and no request goes out before it.
    void gateWaitsForTheCredentialStore()
    {
        RemoteFixture f(1000);
        // The entry's key is the token's name, a colon and the full path of the store file. The
        // path has to be built exactly like this or the delayed read would find nothing.
        f.credentials->entries.insert(QStringLiteral("x-auth-token:") + QDir(f.dir.path()).filePath(HiveServices::fileName),
                                      QStringLiteral("secret-tok-7"));
        // The answer comes 600 ms after the notice is due, which leaves time for the line to be
        // logged once.
        f.credentials->readDelayMs = HiveServices::credentialStoreNoticeMs + 600;
        f.server.on("GET", "/api/panel/profile-setting", FakeReply::json(200, profileAnswer()));
        LogCapture log;
        RouteLog routes;
        auto &registry = ServiceRegistry::instance();
        f.hive = new HiveServices(f.dir.path(), f.credentials);
        f.hive->open();
        // open() returns without waiting for the credential store. From here until the delayed
        // answer, whether there is a token is open, which is different from there being none.
        QVERIFY(!f.hive->tokenKnown());
        registry.put(f.hive);
        registry.put(new SharedRemoteDatasources(&f.connectivity));
        registry.put(new CurrentUserController);
        UserStateController gate;
        QVERIFY(finish(gate.fetchData()).value);
        QCOMPARE(Navigator::instance().currentRoute(), RouteNames::nav);
        // Exactly one route: sign-in must not appear, even briefly, while the answer is awaited.
        QCOMPARE(routes.shown, QStringList{RouteNames::nav});
        QCOMPARE(log.linesStartingWith(QStringLiteral("Still waiting for the credential store")).size(), 1);
        // A single request with the stored token shows that nothing was sent early with a null
        // one.
        QCOMPARE(f.server.requests().size(), 1);
        QCOMPARE(f.server.requests().first().header("Authorization"), QByteArray("Bearer secret-tok-7"));
    }

    void logUserOutInItsOrder_data()
    {
        QTest::addColumn<bool>("serverUp");
        QTest::newRow("server answers") << true;
        QTest::newRow("server down: signed out all the same") << false;
    }
    void logUserOutInItsOrder()
    {
        QFETCH(bool, serverUp);
        RemoteFixture f(500);
        f.registerSession();
        f.hive->setToken(QStringLiteral("tok"));
        // A setting that has to survive, to show that signing out does not empty the whole store.
        f.hive->setIsOnBoardingShown();
        f.server.on("POST", "/api/logout", FakeReply::json(200, "{}"));
        if (!serverUp)
            f.server.stop();
        auto *user = ServiceRegistry::instance().find<CurrentUserController>();
        // A signed-in user and the nav route are set first, so that the change to signed out and
        // to the login route is a real one.
        user->setDesktopUser(UserModel::fromJson(boost::json::parse(R"({"full_name":"x"})").as_object()));
        Navigator::instance().goTo(RouteNames::nav);
        // Created after setDesktopUser(), so the spy counts only the change made by signing out.
        QSignalSpy changed(user, &CurrentUserController::desktopUserChanged);

        // Not waited for on purpose of the check: the lines below read the state with no event
        // loop in between, so a step that moved behind the request would fail them.
        user->logUserOut();
        // All local steps are done when it returns; the request goes on alone.
        QCOMPARE(f.hive->getToken(), std::nullopt);
        QCOMPARE(f.hive->getIsOnBoardingShown(), true);
        QVERIFY(!user->signedIn());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(Navigator::instance().currentRoute(), RouteNames::login);
        if (serverUp) {
            QVERIFY(f.server.waitForRequests(1));
            // The token is gone from the store by now, but the request still carries it.
            QCOMPARE(f.server.requests().first().header("Authorization"), QByteArray("Bearer tok"));
        }
        QTest::qWait(serverUp ? 10 : 2500); // the retries end quietly
        // Checked again after the wait, since a late answer or a failed retry must not move the
        // user away from sign-in.
        QCOMPARE(Navigator::instance().currentRoute(), RouteNames::login);
    }

    void desktopUserForViews()
    {
        RemoteFixture f;
        f.registerSession();
        auto *user = ServiceRegistry::instance().find<CurrentUserController>();
        // With no user set the map is empty rather than filled with blank fields.
        QVERIFY(user->desktopUserMap().isEmpty());
        QSignalSpy changed(user, &CurrentUserController::desktopUserChanged);
        const UserModel model
            = UserModel::fromJson(boost::json::parse(studentJson().toStdString()).as_object());
        user->setDesktopUser(model);
        user->setDesktopUser(model); // the same value: no change
        QCOMPARE(changed.size(), 1);
        // Read by name through the meta-object, as QML does, so renaming a property breaks this
        // test even where the C++ still compiles.
        QCOMPARE(user->property("fullName").toString(), kStudentName);
        QCOMPARE(user->property("signedIn").toBool(), true);
        const QVariantMap map = user->property("desktopUser").toMap();
        QCOMPARE(map.value(QStringLiteral("id")).toInt(), 7);
        // The map holds only what views may show, and the email is kept out of it.
        QVERIFY(!map.contains(QStringLiteral("email")));
    }

    // The real view: created in a window, it starts the gate after its first
    // frame, with the logo 200 width units wide.
    void gateView()
    {
        RemoteFixture f;
        f.registerSession();
        QQmlApplicationEngine engine;
        prepareEngine(engine);
        QQuickWindow window;
        window.resize(1000, 800);
        // DesignUnits does not learn the size from this window, so it is told the same 1000 by
        // 800. The logo's width comes from it and its centre from the view, so the sizes have to
        // agree.
        DesignUnits::instance().setWindowSize(1000, 800);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Lumora/features/shared/UserState.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        // The caller owns what beginCreate() returns. As the view is declared after the engine and
        // the window, it is destroyed before both.
        std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem *>(component.beginCreate(engine.rootContext())));
        QVERIFY(view);
        // Parent and size are set between beginCreate() and completeCreate(), so the view's
        // completion handlers already find it in a window at its final size.
        view->setParentItem(window.contentItem());
        view->setSize(QSizeF(1000, 800));
        component.completeCreate();
        window.show();

        auto *logo = view->findChild<QQuickItem *>(QStringLiteral("userStateLogo"));
        QVERIFY(logo);
        QCOMPARE(logo->width(), 200 * DesignUnits::instance().widthFactor());
        // Half of the 1000 wide view is 500; one pixel of difference is allowed for rounding.
        QVERIFY(qAbs(logo->x() + logo->width() / 2 - 500.0) <= 1.0); // centred
        QCOMPARE(logo->property("status").toInt(), 1); // Image.Ready
        // The image is decoded at a fixed 512 by 512, whatever width it is shown at.
        QCOMPARE(logo->property("sourceSize").toSize(), QSize(512, 512));
        QVERIFY(view->findChild<QQuickItem *>(QStringLiteral("userStateShimmer")));
        // This fixture has no token, so the gate ends on sign-in. The macro keeps the event loop
        // running, which the first frame and the gate both need, and polls for up to five seconds.
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().currentRoute(), RouteNames::login, 5000);
    }
};

LUMORA_TEST_MAIN(TestSession)
#include "tst_session.moc"

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Sign-in against a fake server: what goes on the wire, the token, the user,
// the route stack afterwards, the busy flag, and the failure texts.

#include "config/countries_list.h"
#include "core/localization.h"
#include "features/shared/current_user_controller.h"
#include "tests/support/test_main.h"
#include "tests/unit/tst_auth_fixture.h"

#include <QPointer>

using namespace lumora;
using namespace lumora::test;

// Scripts the fake server's answer to the login request, opens the sign-in route and then runs the
// call to its end with finish(). Most tests go through DAuthController and look at the effects:
// the stored token, the route stack, the toasts and the busy flag. The failures table calls
// DAuthRemoteDatasource directly, to see the failure kind and message before the controller turns
// them into a toast. FailureKind is a column type of that table, so it must be declared as a
// metatype ahead of the class.
Q_DECLARE_METATYPE(FailureKind)

class TestAuth : public QObject
{
    Q_OBJECT

private slots:
    void bodyCarriesTheFormAndTheDialCode_data()
    {
        QTest::addColumn<int>("country"); // index in countriesList, -1: a country without a dial code
        QTest::addColumn<QString>("dialCode");
        QTest::newRow("Jordan, the default") << 0 << "962";
        QTest::newRow("Iraq chosen") << 1 << "964";
        QTest::newRow("no dial code") << -1 << "";
    }

    void bodyCarriesTheFormAndTheDialCode()
    {
        QFETCH(int, country);
        QFETCH(QString, dialCode);
        SigninFixture f;
        f.server.on("POST", "/api/login", FakeReply::json(200, loginAnswer("tok")));
        f.openLogin();
        DAuthController *auth = f.auth();
        QCOMPARE(auth->selectedCountry(), countriesList().first());
        // Index -1 cannot be looked up in countriesList(), so that row builds a country whose dial
        // code is empty. The request must still carry country_code, as an empty string.
        if (country >= 0)
            auth->updateSelectedCountry(countriesList().at(country));
        else
            auth->updateSelectedCountry(Country{QStringLiteral("Nowhere"), {}, {}, QStringLiteral("NW"), {}});

        // The value shows that the call came to an end, not that sign-in succeeded: the offline
        // and refused cases below expect it as well.
        QVERIFY(finish(auth->loginAsync(QStringLiteral("790123456"), QStringLiteral("s3cret-pass"))).value);
        const auto requests = f.server.requestsTo("/api/login");
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("POST"));
        const boost::json::object body = bodyOf(requests[0]);
        QStringList keys;
        for (const auto &kv : body)
            keys << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        // Comparing the full list rejects missing and extra fields, and also a changed order,
        // because boost::json::object iterates in insertion order.
        QCOMPARE(keys, (QStringList{"username", "password", "country_code"}));
        QCOMPARE(textAt(body, "username"), QStringLiteral("790123456"));
        QCOMPARE(textAt(body, "password"), QStringLiteral("s3cret-pass"));
        // textAt() returns "<not text>" for a missing key or a non-string, so a numeric 962 fails
        // here, and so does a dropped key in the row that expects an empty code.
        QCOMPARE(textAt(body, "country_code"), dialCode);
    }

    // The token is stored, the user held, both loads started; the stack
    // holds only the shell, and the busy flag drops while the loads run.
    void successOpensTheShell()
    {
        // The delay keeps both home loads in flight long enough for the busy flag to drop while
        // they still run. With instant answers the check on loadsRunningWhenIdle could fail by
        // chance.
        SigninFixture f(/*homeDelayMs=*/800);
        // Wait for the home controller to be idle before taking the two request counts, so that
        // they are a stable baseline for the "+ 1" checks at the end.
        QVERIFY(f.homeSettled());
        const int purchasesBefore = f.server.requestsTo("/api/panel/webinars/purchases").size();
        const int notificationsBefore = f.server.requestsTo("/api/panel/notifications").size();
        f.server.on("POST", "/api/login", FakeReply::json(200, loginAnswer("tok-123")));
        f.openLogin();
        // A successful sign-in destroys this controller. The QPointer then turns null, which the
        // test waits for at the end, where a raw pointer would dangle.
        QPointer<DAuthController> auth = f.auth();

        // Filled inside the signal handler, at the very moment the busy flag drops. Reading the
        // load flags after finish() would sample a later moment.
        QList<bool> loadsRunningWhenIdle;
        QList<bool> busy;
        QObject::connect(auth, &DAuthController::isLoginLoadingChanged, auth, [&] {
            busy << auth->isLoginLoading();
            if (!auth->isLoginLoading())
                loadsRunningWhenIdle << (f.home->coursesLoading() && f.home->notificationsLoading());
        });
        ToastLog toasts;
        QVERIFY(finish(auth->loginAsync(QStringLiteral("790123456"), QStringLiteral("password1"))).value);

        QCOMPARE(busy, (QList<bool>{true, false}));
        // A single entry means the flag dropped once, and true means both loads were already
        // running by then.
        QCOMPARE(loadsRunningWhenIdle, QList<bool>{true});
        QCOMPARE(f.hive->getToken(), std::optional<QString>(QStringLiteral("tok-123")));
        auto *user = ServiceRegistry::instance().find<CurrentUserController>();
        QCOMPARE(user->fullName(), kStudentName);
        // The sign-in route has been replaced rather than covered, so there is no way back to it
        // from the shell.
        QCOMPARE(Navigator::instance().stackNames(), QStringList{RouteNames::nav});
        QVERIFY(toasts.errors().isEmpty());
        // Both loads went out again for the new user.
        QTRY_COMPARE(f.server.requestsTo("/api/panel/webinars/purchases").size(), purchasesBefore + 1);
        QTRY_COMPARE(f.server.requestsTo("/api/panel/notifications").size(), notificationsBefore + 1);
        // The sign-in route and its controllers are gone.
        QTRY_VERIFY(!auth);
        // The entry must leave the registry along with the object, or a later lookup could reach a
        // destroyed controller.
        QVERIFY(!ServiceRegistry::instance().has(QString::fromLatin1(DAuthController::staticMetaObject.className())));
    }

    // A missing token does not make the answer a failure: the shell opens all the same, and the
    // store stays empty.
    void successWithoutTokenStoresNone()
    {
        SigninFixture f;
        f.server.on("POST", "/api/login",
                    FakeReply::json(200, profileAnswer()));
        f.openLogin();
        QVERIFY(finish(f.auth()->loginAsync(QStringLiteral("7"), QStringLiteral("password1"))).value);
        QCOMPARE(f.hive->getToken(), std::nullopt);
        QCOMPARE(Navigator::instance().stackNames(), QStringList{RouteNames::nav});
    }

    void offlineSendsNothing()
    {
        SigninFixture f;
        QVERIFY(f.homeSettled());
        f.openLogin();
        // The network goes away only once the sign-in page is open, so it is the login call itself
        // that has to notice.
        f.connectivity.kinds = {QStringLiteral("none")};
        ToastLog toasts;
        DAuthController *auth = f.auth();
        QVERIFY(finish(auth->loginAsync(QStringLiteral("790123456"), QStringLiteral("password1"))).value);
        // No reply is scripted for the login route, and none is needed, because the call must end
        // before anything is sent.
        QVERIFY(f.server.requestsTo("/api/login").isEmpty());
        QCOMPARE(toasts.errors(), QStringList{Localization::instance().tr(QStringLiteral("noInternet"))});
        QVERIFY(!auth->isLoginLoading());
        QCOMPARE(Navigator::instance().stackNames(), QStringList{RouteNames::login});
        QCOMPARE(f.hive->getToken(), std::nullopt);
    }

    // What the data source makes of each answer; the token is stored
    // before the status or the user is looked at.
    void failures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<FailureKind>("kind");
        QTest::addColumn<QString>("message"); // the whole message, or "~part" for a part of it
        QTest::addColumn<QString>("token");   // stored afterwards; empty: none
        QTest::addColumn<bool>("logged");     // an "ERROR " line
        const auto V = FailureKind::Validation, A = FailureKind::Auth, S = FailureKind::Server,
                   P = FailureKind::Parsing;
        // A 401 and a 422 both count as Validation and pass the server's message on unchanged. The
        // 500 row below has no message and gets a fixed text.
        QTest::newRow("refused credentials") << 401 << QByteArray(R"({"message":"auth.unauthorized"})") << V
                                             << "auth.unauthorized" << "" << false;
        QTest::newRow("validation message") << 422 << QByteArray(R"({"message":"The username field is required."})")
                                            << V << "The username field is required." << "" << false;
        QTest::newRow("server error") << 500 << QByteArray("{}") << S << "Server error occurred" << "" << false;
        QTest::newRow("no user, token kept") << 200 << QByteArray(R"({"data":{"token":"t-1"}})") << P
                                             << FailureMessages::expectedObject << "t-1" << false;
        // The id is text where a number is expected, so decoding the user fails after t-2 has been
        // stored. The message must name the field, UserModel.id.
        QTest::newRow("undecodable user, token kept")
            << 200 << QByteArray(R"({"data":{"token":"t-2","user":{"id":"seven"}}})") << A << "~UserModel.id" << "t-2"
            << true;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>oops</html>") << A << "~not valid JSON" << "" << true;
        // The body is parsed before the status is judged: this 502 ends as Auth with a JSON error,
        // whereas the 500 with a readable {} ends as Server.
        QTest::newRow("not JSON, error status") << 502 << QByteArray("Bad gateway") << A << "~not valid JSON" << ""
                                                << true;
        QTest::newRow("body is an array") << 200 << QByteArray("[]") << A << "~expected an object" << "" << true;
        QTest::newRow("data is a list") << 200 << QByteArray(R"({"data":[1]})") << A << "~login answer.data" << ""
                                        << true;
        // Here the token itself cannot be read, so the failure comes before the store is touched
        // and no token remains.
        QTest::newRow("token is a number") << 200 << QByteArray(R"({"data":{"token":5,"user":{}}})") << A
                                           << "~login answer.data.token" << "" << true;
    }

    void failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(FailureKind, kind);
        QFETCH(QString, message);
        QFETCH(QString, token);
        QFETCH(bool, logged);
        SigninFixture f;
        f.server.on("POST", "/api/login", FakeReply::json(status, body));
        f.openLogin();
        // Started after the route is open, so that log lines from the set-up do not count as
        // output of the login call.
        LogCapture log;
        // The binding of the sign-in route registers the data source, so openLogin() has to come
        // before this lookup.
        auto *datasource = ServiceRegistry::instance().find<DAuthRemoteDatasource>();
        const auto outcome = finish(datasource->login(QStringLiteral("790123456"), QStringLiteral("pa55word!"),
                                                      QStringLiteral("962")));
        QVERIFY(outcome.value);
        const Result<UserModel> &result = *outcome.value;
        QVERIFY(result.isFailure());
        QCOMPARE(result.failure().kind, kind);
        // mid(1) drops the marker: "~UserModel.id" passes when the message contains UserModel.id
        // anywhere.
        if (message.startsWith(QLatin1Char('~')))
            QVERIFY2(result.failure().message.contains(message.mid(1)), qPrintable(result.failure().message));
        else
            QCOMPARE(result.failure().message, message);
        QCOMPARE(f.hive->getToken().value_or(QString()), token);
        QCOMPARE(!log.linesStartingWith(QStringLiteral("ERROR ")).isEmpty(), logged);
        // Nothing of the request or the answer reaches the log.
        for (const QString &line : log.lines()) {
            QVERIFY2(!line.contains(QLatin1String("pa55word!")), qPrintable(line));
            // The guard is needed because every string contains the empty string, so rows without
            // a token would fail on their first log line.
            if (!token.isEmpty())
                QVERIFY2(!line.contains(token), qPrintable(line));
            // The word comes from the body of the "not JSON" row, and shows that a parse error
            // does not quote the answer it failed on.
            QVERIFY2(!line.contains(QLatin1String("oops")), qPrintable(line));
        }
    }

    // The texts a student sees, and the form stays where it was.
    void failureTexts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast");
        // This one message is a key that the controller swaps for a translated text. The failures
        // table shows the data source still returning it raw, and the next row shows an ordinary
        // server message reaching the toast as it is.
        QTest::newRow("auth.unauthorized") << 401 << QByteArray(R"({"message":"auth.unauthorized"})")
                                           << Localization::instance().tr(QStringLiteral(
                                                  "Invalidcredentials,pleasecheckyourphoneNumberorpassword"));
        QTest::newRow("server message") << 422 << QByteArray(R"({"message":"رقم الهاتف غير مسجل"})")
                                        << QStringLiteral("رقم الهاتف غير مسجل");
        QTest::newRow("no user") << 200 << QByteArray(R"({"data":{}})") << FailureMessages::expectedObject;
    }

    void failureTexts()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, toast);
        SigninFixture f;
        QVERIFY(f.homeSettled());
        f.server.on("POST", "/api/login", FakeReply::json(status, body));
        f.openLogin();
        DAuthController *auth = f.auth();
        // Pick a country other than the default, otherwise a form that had been reset would look
        // the same as one that was kept.
        auth->updateSelectedCountry(countriesList().at(1));
        ToastLog toasts;
        QVERIFY(finish(auth->loginAsync(QStringLiteral("790123456"), QStringLiteral("password1"))).value);
        QCOMPARE(toasts.errors(), QStringList{toast});
        QCOMPARE(Navigator::instance().stackNames(), QStringList{RouteNames::login});
        QCOMPARE(f.auth(), auth); // the same route, country kept
        QCOMPARE(auth->selectedCountry(), countriesList().at(1));
        QVERIFY(!auth->isLoginLoading());
    }

    // "Unauthenticated" signs the session out, which opens sign-in afresh.
    void unauthenticatedReopensSignIn()
    {
        SigninFixture f;
        QVERIFY(f.homeSettled());
        // Gives the sign-out something to clear. The store starts without a token here, so the
        // later check for none would prove nothing otherwise.
        f.hive->setToken(QStringLiteral("old-token"));
        f.server.on("POST", "/api/login", FakeReply::json(401, R"({"message":"Unauthenticated."})"));
        f.server.on("POST", "/api/logout", FakeReply::json(200, "{}"));
        f.openLogin();
        QPointer<DAuthController> auth = f.auth();
        auth->updateSelectedCountry(countriesList().at(1));
        ToastLog toasts;
        QVERIFY(finish(auth->loginAsync(QStringLiteral("790123456"), QStringLiteral("password1"))).value);
        QCOMPARE(toasts.errors(), QStringList{QStringLiteral("Unauthenticated.")});
        // The logout request goes out on its own after the login call has ended, so it is waited
        // for rather than checked at once.
        QTRY_COMPARE(f.server.requestsTo("/api/logout").size(), 1);
        QCOMPARE(f.hive->getToken(), std::nullopt);
        QCOMPARE(Navigator::instance().stackNames(), QStringList{RouteNames::login});
        // The stack names look the same before and after, so only the end of the old controller
        // shows that the route was really reopened.
        QTRY_VERIFY(!auth);
        QCOMPARE(f.auth()->selectedCountry(), countriesList().first()); // a fresh controller
    }
};

LUMORA_TEST_MAIN(TestAuth)
#include "tst_auth.moc"

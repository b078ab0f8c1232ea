// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// lumora --check-server against the scriptable fake server: a sound API
// passes, and each fault is named on its endpoint's line.

#include "core/services/hive_services.h"
#include "features/shared/server_check.h"
#include "tests/support/remote_fixture.h"
#include "tests/support/test_data.h"
#include "tests/support/test_main.h"

#include <QTest>
#include <qcoro/qcorotask.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// A sound answer for every endpoint the check asks without signing in.
const QList<std::pair<QByteArray, QByteArray>> kPublicAnswers{
    {"/api/is-in-review", R"({"data":{"is_reviewing":0}})"},
    {"/api/courses", R"({"data":[{"id":1,"title":"Algebra","price":149.99,"teacher":{"id":3,"full_name":"T"}}]})"},
    {"/api/bundles", R"({"data":{"bundles":[{"id":2},{"id":3}]}})"},
    {"/api/featured-courses", R"({"data":[]})"},
    {"/api/pakages", R"({"data":[{"id":1,"name":"Gold","price":10.5}]})"},
    {"/api/instructors", R"({"data":{"users":[{"id":3,"full_name":"T","rate":4.5}]}})"},
    {"/api/blogs", R"({"success":true,"data":[{"id":1,"title":"News","comments":[]}]})"},
    {"/api/blogs/categories", R"({"success":true,"data":[{"id":1,"title":"General"}]})"},
};
// The token and password are long, unusual strings, so a search of the report for either cannot
// hit ordinary text by chance.
const QByteArray kToken = "tok-7f3a9c1e55";
const QString kPassword = QStringLiteral("pw-Secret!42");

// What one check leaves behind, kept by value because the ServerCheck itself ends with check().
// The exit code starts at -1, which is neither the 0 nor the 1 the tests expect, so a run that
// sets nothing fails.
struct Run {
    int exitCode = -1;
    QStringList lines;
    QList<ServerCheck::Outcome> outcomes;

    // The report line of one endpoint ("GET pakages"), queries aside.
    QString lineOf(const QString &endpoint) const
    {
        // The first six characters hold the verdict column, so the endpoint starts at index 6. It
        // must be followed by a space or a question mark: without that, "GET blogs" would also
        // match the line of "GET blogs/categories". Of several lines for one endpoint, such as the
        // four course lists, the first is returned.
        for (const QString &line : lines)
            if (line.mid(6).startsWith(endpoint + QLatin1Char(' ')) || line.mid(6).startsWith(endpoint + QLatin1Char('?')))
                return line;
        // A missing line gives an empty string, which then fails the callers' startsWith, endsWith
        // and contains checks.
        return {};
    }
};

} // namespace


// Each test starts from a server on which every endpoint is sound, replaces the replies it wants
// to break, runs the check in this process and reads the collected lines, the outcomes and the
// requests the server recorded.
class TestServerCheck : public QObject
{
    Q_OBJECT

    std::unique_ptr<RemoteFixture> m_fixture;

    // Runs from init(), before the test body. The tests rely on a later on() for the same method
    // and path taking the place of the reply set here.
    void serveSoundApi()
    {
        // Replies are registered by path alone, so the four course queries all get the same
        // answer.
        for (const auto &[path, body] : kPublicAnswers)
            m_fixture->server.on("GET", path, FakeReply::json(200, body));
        m_fixture->server.on("POST", "/api/login",
                             FakeReply::json(200, loginAnswer(kToken)));
        m_fixture->server.on("GET", "/api/panel/profile-setting", FakeReply::json(200, R"({"data":{"user":{"id":9}}})"));
        // The tax is the text "1.5" here and the sound run still expects OK, so a number sent as
        // text must pass in this field.
        m_fixture->server.on("GET", "/api/panel/webinars/purchases",
                             FakeReply::json(200, R"({"data":{"purchases":[{"id":1,"tax":"1.5","webinar":{"id":1}}]}})"));
        m_fixture->server.on("GET", "/api/panel/notifications",
                             FakeReply::json(200, R"({"data":{"notifications":[{"id":1},{"id":2}]}})"));
        m_fixture->server.on("POST", "/api/logout", FakeReply::json(200, R"({"success":true})"));
    }

    // Without signIn the phone, password and country code stay at their defaults and the signed-in
    // endpoints are left out of what the test relies on. The time-out is a parameter so that a
    // hanging reply need not cost the full two seconds.
    Run check(bool signIn, int timeoutMs = 2000)
    {
        AppConfig::ServerCheck options;
        options.requested = true;
        options.timeoutMs = timeoutMs;
        if (signIn) {
            options.phone = QStringLiteral("791234567");
            options.password = kPassword;
            options.countryCode = QStringLiteral("+962");
        }
        Run run;
        // The callback writes to run by reference. That holds because run is declared first and so
        // outlives the ServerCheck.
        ServerCheck serverCheck(options, [&run](const QString &line) { run.lines << line; });
        // waitFor runs an event loop until the coroutine has ended, so the outcomes must be read
        // after it, not before.
        run.exitCode = QCoro::waitFor(serverCheck.run());
        run.outcomes = serverCheck.outcomes();
        return run;
    }

private slots:
    // Qt Test calls this before every test function and, for a data-driven one, before every row,
    // so a fault set by one row cannot reach the next.
    void init()
    {
        m_fixture = std::make_unique<RemoteFixture>();
        m_fixture->registerStore();
        serveSoundApi();
    }
    // Runs even when a QVERIFY has returned early from the test, so the fixture is gone before the
    // next init().
    void cleanup() { m_fixture.reset(); }

    void soundApiPassesWithTheCataloguesQueries()
    {
        const Run run = check(true);
        QCOMPARE(run.exitCode, 0);
        // Eight public paths, with courses asked four times, make 11 endpoints; login, profile,
        // purchases, notifications and logout bring them to 16.
        QCOMPARE(run.outcomes.size(), 16);
        for (const auto &outcome : run.outcomes)
            QVERIFY2(outcome.verdict == ServerCheck::Verdict::Ok, qPrintable(outcome.endpoint + ": " + outcome.detail));
        QVERIFY(run.lines.last().startsWith(QStringLiteral("16 of 16 endpoints OK")));
        // The counts come from the sound answers: one course gives the singular "1 record", two
        // bundles give "2 records", and the number 0 for is_reviewing is reported as false.
        QVERIFY2(run.lineOf(QStringLiteral("GET courses")).endsWith(QStringLiteral("1 record")), qPrintable(run.lines.join('\n')));
        QVERIFY(run.lineOf(QStringLiteral("GET bundles")).endsWith(QStringLiteral("2 records")));
        QVERIFY(run.lineOf(QStringLiteral("GET is-in-review")).endsWith(QStringLiteral("is_reviewing: false")));

        // The catalogue's four course lists, as the catalogue asks for them.
        QStringList queries;
        for (const auto &request : m_fixture->server.requestsTo("/api/courses"))
            queries << QString::fromLatin1(request.query);
        // Sorting makes the comparison independent of the order of the requests. The expected list
        // is in code-unit order, where the underscore sorts before "s", so best_rates precedes
        // bestsellers.
        queries.sort();
        QCOMPARE(queries, (QStringList{QStringLiteral("offset=0&limit=10&free=1"),
                                       QStringLiteral("offset=0&limit=10&sort=best_rates"),
                                       QStringLiteral("offset=0&limit=10&sort=bestsellers"),
                                       QStringLiteral("offset=0&limit=10&sort=newest")}));
        QCOMPARE(m_fixture->server.requestsTo("/api/blogs").first().query, QByteArray("offset=0&limit=10"));

        // Signed in with the answer's token, signed out with it, and the
        // dial code without its plus sign.
        const auto login = m_fixture->server.requestsTo("/api/login");
        QCOMPARE(login.size(), 1);
        QVERIFY(login.first().body.contains(R"("country_code":"962")"));
        // Logout is in this list because it too needs the token: the check must still hold it when
        // it signs out.
        for (const char *path : {"/api/panel/profile-setting", "/api/panel/notifications", "/api/logout"})
            QCOMPARE(m_fixture->server.requestsTo(path).first().header("Authorization"), "Bearer " + kToken);
        QCOMPARE(m_fixture->server.requestsTo("/api/courses").first().header("x-api-key"), QByteArray("test-api-key"));
        // The sign-in of a check must not end up as the stored session, so the store holds no
        // token afterwards.
        QVERIFY(!m_fixture->hive->getToken());
    }

    // Each row breaks one GET path. The detail is matched as a substring, so a text ending in a
    // colon and a space leaves the rest of the message open.
    void namesEachFault_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("detail");

        // A JSON error body has its own message quoted after the status; the next row shows the
        // general text used when the body is not JSON.
        QTest::newRow("500 status") << QByteArray("/api/pakages")
                                    << FakeReply::json(500, R"({"message":"database is down"})")
                                    << QStringLiteral("GET pakages") << QStringLiteral("HTTP 500: database is down");
        // FakeReply::json sets up the status and body, then the headers are replaced so that the
        // page arrives as HTML.
        QTest::newRow("502 page") << QByteArray("/api/instructors") << [] {
            FakeReply r = FakeReply::json(502, "<html>Bad gateway</html>");
            r.headers = {{"Content-Type", "text/html"}};
            return r;
        }() << QStringLiteral("GET instructors") << QStringLiteral("HTTP 502: Server error occurred (the body is not JSON)");
        QTest::newRow("not JSON") << QByteArray("/api/featured-courses") << [] {
            FakeReply r = FakeReply::json(200, "<html>maintenance</html>");
            r.headers = {{"Content-Type", "text/html"}};
            return r;
        }() << QStringLiteral("GET featured-courses") << QStringLiteral("not JSON: ");
        // The first course is sound and the second has a number for the teacher's name. Positions
        // count from zero, so the fault is reported at data[1], followed by the model and field
        // that refused it.
        QTest::newRow("wrong type inside a record")
            << QByteArray("/api/courses") << FakeReply::json(200, R"({"data":[{"id":1},{"id":2,"teacher":{"full_name":5}}]})")
            << QStringLiteral("GET courses")
            << QStringLiteral("wrong type at data[1]: UserModel.full_name: expected text, got number");
        QTest::newRow("element that is no object")
            << QByteArray("/api/pakages") << FakeReply::json(200, R"({"data":[{"id":1},"gold"]})")
            << QStringLiteral("GET pakages") << QStringLiteral("wrong type at data[1]: ");
        QTest::newRow("object for a list")
            << QByteArray("/api/instructors") << FakeReply::json(200, R"({"data":{"users":{"id":1}}})")
            << QStringLiteral("GET instructors")
            << QStringLiteral("wrong type at data.users: expected a list, got object");
        // Here data is itself an empty list, so there is no bundles member to find and the report
        // says "got nothing" rather than naming a type.
        QTest::newRow("missing list") << QByteArray("/api/bundles") << FakeReply::json(200, R"({"data":[]})")
                                      << QStringLiteral("GET bundles")
                                      << QStringLiteral("wrong type at data.bundles: expected a list, got nothing");
        // The list itself is sound; the blog endpoints also need "success" to be true, and a
        // missing one counts as a fault.
        QTest::newRow("blog without success")
            << QByteArray("/api/blogs/categories") << FakeReply::json(200, R"({"data":[{"id":1}]})")
            << QStringLiteral("GET blogs/categories") << QStringLiteral("\"success\" is missing, not true");
        QTest::newRow("review flag of a wrong type")
            << QByteArray("/api/is-in-review") << FakeReply::json(200, R"({"data":{"is_reviewing":[]}})")
            << QStringLiteral("GET is-in-review")
            << QStringLiteral("wrong type at data.is_reviewing: expected a flag, got array");
        // The server never answers this one, so only the check's own time limit ends it. The reset
        // row below loses its connection instead, and the two must be told apart in the report.
        QTest::newRow("time-out") << QByteArray("/api/blogs") << FakeReply::withAction(FakeReply::Action::Hang)
                                  << QStringLiteral("GET blogs") << QStringLiteral("time-out: ");
        QTest::newRow("connection reset") << QByteArray("/api/pakages") << FakeReply::withAction(FakeReply::Action::Reset)
                                          << QStringLiteral("GET pakages") << QStringLiteral("no connection: ");
    }

    void namesEachFault()
    {
        QFETCH(QByteArray, path);
        QFETCH(FakeReply, reply);
        QFETCH(QString, endpoint);
        QFETCH(QString, detail);
        // Replaces the sound reply from init() for this path only.
        m_fixture->server.on("GET", path, reply);

        // No sign-in is needed, as every faulted path is public. The 250 ms limit keeps the
        // hanging row short.
        const Run run = check(false, 250);
        QCOMPARE(run.exitCode, 1);
        const QString failed = run.lineOf(endpoint);
        QVERIFY2(failed.startsWith(QStringLiteral("FAIL")) && failed.contains(detail), qPrintable(run.lines.join('\n')));
        // Every other endpoint still passes, and the summary counts the fault.
        const QByteArray faulted = path.mid(5);
        int failures = 0;
        for (const auto &outcome : run.outcomes) {
            // The path "/api/pakages" without its first five characters is "pakages". The endpoint
            // "GET pakages" is cut after the space, and at a question mark if it has a query, to
            // give the same form. Comparing whole names keeps blogs apart from blogs/categories.
            const bool same = outcome.endpoint.section(QLatin1Char(' '), 1).section(QLatin1Char('?'), 0, 0)
                == QString::fromLatin1(faulted);
            QCOMPARE(outcome.verdict == ServerCheck::Verdict::Ok, !same);
            // A fault on courses hits all four course queries, so that row counts 4 where a path
            // asked once counts 1.
            failures += !same ? 0 : 1;
        }
        // The leading comma and space pin the whole number: ", 1 failed" does not match a summary
        // that says ", 11 failed".
        QVERIFY(run.lines.last().contains(QStringLiteral(", %1 failed").arg(failures)));
    }

    // Without a token the signed-in endpoints cannot be judged, so they are reported as skipped,
    // not failed, while the exit code still tells of the refused login.
    void failedSignInSkipsTheSignedInEndpoints()
    {
        m_fixture->server.on("POST", "/api/login", FakeReply::json(401, R"({"message":"wrong password"})"));
        const Run run = check(true);
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.lineOf(QStringLiteral("POST login")).contains(QStringLiteral("HTTP 401: wrong password")));
        for (const char *endpoint : {"GET panel/profile-setting", "GET panel/webinars/purchases",
                                     "GET panel/notifications", "POST logout"})
            QVERIFY(run.lineOf(QLatin1String(endpoint)).startsWith(QStringLiteral("SKIP")));
        // The SKIP lines alone would not show that nothing was sent; the server's own record does.
        QVERIFY(m_fixture->server.requestsTo("/api/panel/profile-setting").isEmpty());
        QVERIFY(m_fixture->server.requestsTo("/api/logout").isEmpty());
    }

    // A 200 status is not enough for the login: the answer must carry data.token.
    void signInWithoutTokenFails()
    {
        m_fixture->server.on("POST", "/api/login", FakeReply::json(200, R"({"data":{"user":{"id":9}}})"));
        const Run run = check(true);
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.lineOf(QStringLiteral("POST login")).contains(QStringLiteral("data.token is missing")));
    }

    // A server that echoes what it was sent never gets the key, the token
    // or the password into the report.
    void reportNeverShowsASecret()
    {
        // The text goes into the JSON unescaped, so it must hold no quotes or backslashes; the
        // token and password above have none.
        const auto message = [](const QByteArray &text) { return "{\"message\":\"" + text + " refused\"}"; };
        const QByteArray echo = message("key test-api-key, token " + kToken + " and password " + kPassword.toUtf8());
        // Before the sign-in only the key and the password are known.
        m_fixture->server.on("GET", "/api/pakages",
                             FakeReply::json(422, message("key test-api-key and password " + kPassword.toUtf8())));
        // Both endpoints are asked after the sign-in, when the token is known too, so their
        // replies can echo all three secrets.
        m_fixture->server.on("GET", "/api/panel/notifications", FakeReply::json(500, echo));
        m_fixture->server.on("POST", "/api/logout", FakeReply::json(500, echo));
        const Run run = check(true);
        const QString report = run.lines.join(QLatin1Char('\n'));
        // Shows that the server's message does reach the report with the secrets masked. Without
        // this, a report that dropped messages altogether would pass the search below.
        QVERIFY2(run.lineOf(QStringLiteral("GET pakages")).contains(QStringLiteral("HTTP 422: key *** and password *** refused")),
                 qPrintable(report));
        for (const QString &secret : {QStringLiteral("test-api-key"), QString::fromLatin1(kToken), kPassword})
            QVERIFY2(!report.contains(secret), qPrintable(report));
    }
};

// The test class has Q_OBJECT and is defined in a .cpp, so its moc output has to be included after
// it.
LUMORA_TEST_MAIN(TestServerCheck)
#include "tst_server_check.moc"

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The REST client against a real HTTP peer: URLs and query encoding,
// headers and bodies on the wire, charsets, statuses, retries, time-outs,
// kept-alive connections with one request per try, cancelled loads, the
// size limit, TLS trust, redirects and refused URLs.

#include "core/app_config.h"
#include "core/services/hive_services.h"
#include "core/network/connection_status.h"
#include "core/services/rest_api_service.h"
#include "tests/support/await.h"
#include "tests/support/log_capture.h"
#include "tests/support/remote_fixture.h"
#include "tests/support/test_main.h"
#include "self_signed_certificate.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QScopeGuard>
#include <QTimer>
#include <QSslCertificate>
#include <QSslKey>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <vector>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace lumora;
using namespace lumora::test;
using Query = RestApiService::Query;

// Runs the REST client against a scripted HTTP server on the local machine and checks both ends:
// what the server recorded and what the caller got back. A typical test builds a RemoteFixture,
// scripts replies, starts a Tries recorder, sends through RestApiService, then compares the
// outcome, the request and connection counts and the failed tries. The recorder must exist before
// the request, or early failures go unseen. Settings are changed by copying the current AppConfig,
// editing the copy and setting it back. Query is declared as a metatype because test data columns
// carry their values as QVariants.
Q_DECLARE_METATYPE(Query)

namespace {

// The same pairs encoded by Python's urllib (a second implementation of
// HTML form encoding). Nothing when python3 cannot be started.
std::optional<QByteArray> pythonUrlencode(const Query &query)
{
    // An array of two-element arrays, not a JSON object, so the order of the pairs and any
    // repeated name survive the trip to Python.
    QJsonArray pairs;
    for (const auto &[name, value] : query)
        pairs.append(QJsonArray{name, value});
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, json, urllib.parse; sys.stdout.write(urllib.parse.urlencode("
                                 "[tuple(p) for p in json.load(sys.stdin)]))")});
    // A missing python3 gives nullopt, which the caller turns into a skipped test. A script that
    // starts and then fails takes the other path: its output comes back, most likely empty, and
    // the test fails.
    if (!python.waitForStarted())
        return std::nullopt;
    python.write(QJsonDocument(pairs).toJson());
    // json.load reads to the end of its input, so Python answers only once this channel is closed.
    // Without it, waitForFinished would sit out its whole time-out.
    python.closeWriteChannel();
    python.waitForFinished();
    // The error text goes to the test log only. The output is still returned, and the caller's
    // check for an empty result is what reports the failure.
    if (python.exitCode() != 0)
        qWarning().noquote() << python.readAllStandardError();
    return python.readAllStandardOutput();
}

// The scripted peer behaviour behind the retry tests: the connection ends without an answer, which
// the client reports as a Network error.
FakeReply closed()
{
    return FakeReply::withAction(FakeReply::Action::Close);
}

// Records the failed tries from its construction to its destruction. The observer it installs is
// shared by the whole service and holds this object's address, so a Tries must stay where it was
// built, and two must not overlap: the destructor clears the observer without putting an earlier
// one back.
struct Tries {
    QList<RestApiService::FailedTry> failed;
    // Runs parallel to failed: the same index is the same failure.
    QList<qint64> at; // ms since start, when each failure was reported
    QElapsedTimer clock;
    Tries()
    {
        // Started before the observer is installed, so that each reported failure finds a running
        // clock.
        clock.start();
        RestApiService::setFailedTryObserver([this](const RestApiService::FailedTry &t) {
            failed << t;
            at << clock.elapsed();
        });
    }
    ~Tries() { RestApiService::setFailedTryObserver(nullptr); }
};

// Waits stay inside 200 ms x 2^n x [0.75, 1.25); the time between two
// failures is at least the wait between them (loosely: no upper bound).
void verifyWaits(const Tries &tries)
{
    // With no failures the loop checks nothing and passes, so callers compare the number of
    // failures themselves. The checks return from this helper alone; the calling test runs on,
    // already marked as failed.
    for (int i = 0; i < tries.failed.size(); ++i) {
        const auto &t = tries.failed.at(i);
        QCOMPARE(t.attempt, i + 1);
        // The last failure must carry a wait of zero, since no try follows it. This holds only for
        // a request that failed for good: after a late success, the last failure has a real wait.
        if (i + 1 == tries.failed.size()) {
            QCOMPARE(t.wait.count(), 0);
            break;
        }
        // For i = 0, 1, 2 the base is 400, 800 and 1600 ms, which allows waits of 300 to 500, 600
        // to 1000 and 1200 to 2000 ms. The extra millisecond below leaves room for rounding.
        const double base = 200.0 * (1 << (i + 1));
        QVERIFY2(t.wait.count() >= qint64(base * 0.75) && t.wait.count() < qint64(base * 1.25) + 1,
                 qPrintable(QStringLiteral("wait %1 ms before retry %2").arg(t.wait.count()).arg(i + 1)));
        // The 20 ms of slack allow for a timer that fires a little early and for times cut to
        // whole milliseconds.
        QVERIFY(tries.at.at(i + 1) - tries.at.at(i) >= t.wait.count() - 20);
    }
}

// Runs `count` GETs at once; the number answered with 200.
QCoro::Task<int> getAtOnce(int count)
{
    // A QCoro task starts running when it is created, so all the requests are under way before the
    // first one is awaited.
    std::vector<QCoro::Task<ApiResponse>> tasks;
    for (int i = 0; i < count; ++i)
        tasks.push_back(RestApiService::get(QStringLiteral("c")));
    int ok = 0;
    // Awaiting in order does not make the requests run in order; it only collects their results. A
    // failed request throws here and ends the whole count.
    for (auto &task : tasks)
        ok += (co_await task).statusCode == 200;
    co_return ok;
}

// A certificate for 127.0.0.1 made once, and a PEM file of it to trust.
struct TestCertificate {
    // Certificate and key go to the TLS test server, while the file is what the ca-file setting
    // points to. All three come from the same generated pair.
    QSslCertificate certificate;
    QSslKey key;
    QString file;
    static const TestCertificate &get()
    {
        // Built on first use and then shared by every test that asks, so the key pair is generated
        // once per run and the server's certificate matches the file.
        static TestCertificate c = [] {
            TestCertificate made;
            QString error;
            const auto pair = tls::makeSelfSignedCertificate({QStringLiteral("127.0.0.1")}, 2, &error);
            // Without a certificate the TLS rows would mean nothing, so the whole run is aborted
            // instead of failing one test.
            if (!pair)
                qFatal("no certificate: %s", qPrintable(error));
            made.certificate = QSslCertificate(pair->certificate, QSsl::Pem);
            made.key = QSslKey(pair->key, QSsl::Ec, QSsl::Pem);
            // Static because a QTemporaryFile deletes its file when destroyed: as a plain local it
            // would leave made.file naming a file that is gone.
            static QTemporaryFile file;
            file.open();
            file.write(pair->certificate);
            // The client opens the file by name, so the bytes must leave this object's write
            // buffer first.
            file.flush();
            // Asked for after open(), since the unique name is chosen only then.
            made.file = file.fileName();
            return made;
        }();
        return c;
    }
};

} // namespace

// Qt Test calls each private slot as a test. A slot whose name ends in _data fills the table for
// the slot named before the suffix, which then runs once per row. Tests that send requests build a
// RemoteFixture of their own, so request and connection counts start from zero in each row.
class TestRest : public QObject
{
    Q_OBJECT

private slots:
    void headersOnTheWireInOrder_data()
    {
        QTest::addColumn<bool>("post");
        QTest::newRow("GET") << false;
        QTest::newRow("POST") << true;
    }
    void headersOnTheWireInOrder()
    {
        QFETCH(bool, post);
        RemoteFixture f;
        HiveServices *hive = f.registerStore();
        f.server.setDefaultReply(FakeReply::json(200, "{}"));
        // Sends the same path with either verb and waits for the answer, so both rows share all
        // the checks below.
        auto send = [&] {
            return post ? finish(RestApiService::post(QStringLiteral("p")))
                        : finish(RestApiService::get(QStringLiteral("p")));
        };
        // Sent before a token is stored: this is the request expected to carry "Bearer null".
        QVERIFY(send().value);
        hive->setToken(QStringLiteral("tok-123")); // read anew for the next request
        QVERIFY(send().value);

        // The expected order on the wire. Headers that Qt adds by itself are left out of the
        // comparison, but a repeated header from this list would show up twice and fail it.
        const QList<QByteArray> ours{"Content-Type", "Accept", "Authorization", "x-locale", "x-api-key"};
        const QByteArray contentType = post ? "application/json; charset=utf-8" : "application/json";
        // Indexed like the recorded requests: the first went out without a token, the second after
        // setToken.
        const QList<QByteArray> bearers{"Bearer null", "Bearer tok-123"};
        QCOMPARE(f.server.requests().size(), 2);
        for (int i = 0; i < 2; ++i) {
            const RecordedRequest &r = f.server.requests().at(i);
            QCOMPARE(r.method, post ? QByteArray("POST") : QByteArray("GET"));
            // Keeps the recorded order while filtering, so comparing the two lists checks
            // presence, order and count in one step.
            QList<QByteArray> seen;
            for (const QByteArray &name : r.headerNames())
                if (ours.contains(name))
                    seen << name;
            QCOMPARE(seen, ours);
            QCOMPARE(r.header("Content-Type"), contentType);
            QCOMPARE(r.header("Accept"), QByteArray("application/json"));
            QCOMPARE(r.header("Authorization"), bearers.at(i));
            QCOMPARE(r.header("x-locale"), QByteArray("ar"));
            QCOMPARE(r.header("x-api-key"), QByteArray("test-api-key"));
            // No second language beside x-locale, and no browser's name.
            QCOMPARE(r.header("Accept-Language"), QByteArray("ar"));
            QVERIFY2(!r.header("User-Agent").contains("Mozilla"), r.header("User-Agent").constData());
        }
    }

    // The rows pair everyday input with characters that have a meaning of their own in a query,
    // such as & = + and %, in names as well as values. The marks ~ and * are there because form
    // encoders differ on them.
    void queryIsFormEncoded_data()
    {
        QTest::addColumn<Query>("query");
        QTest::newRow("plain") << Query{{"page", "2"}, {"limit", "10"}};
        QTest::newRow("arabic with spaces") << Query{{"search", "دورة الرياضيات"}, {"sort", "newest first"}};
        QTest::newRow("symbols") << Query{{"q", "a&b=c/d?e#f%g+h"}, {"k:y", "~-._*'()!"}};
        QTest::newRow("emoji and accents") << Query{{"name", "café 🎓"}};
    }
    void queryIsFormEncoded()
    {
        QFETCH(Query, query);
        const std::optional<QByteArray> python = pythonUrlencode(query);
        if (!python)
            QSKIP("python3 is not available");
        const QByteArray expected = *python;
        // An empty result means that the Python script failed. Stopping here keeps that apart from
        // a mistake in the encoder.
        QVERIFY(!expected.isEmpty());
        // The encoder is checked alone first; the rest of the test shows that the same bytes reach
        // the server and the log unchanged, without being encoded a second time.
        QCOMPARE(RestApiService::encodeQuery(query), expected);

        RemoteFixture f;
        f.registerStore();
        f.server.setDefaultReply(FakeReply::json(200, "{}"));
        // Must be in place before the request, because the line it looks for is written while the
        // request is made.
        LogCapture log;
        QVERIFY(finish(RestApiService::get(QStringLiteral("panel/webinars/purchases"), query)).value);
        // value(0) gives an empty record when nothing arrived, so the comparisons fail with a
        // message where at(0) would stop the program.
        const RecordedRequest &r = f.server.requests().value(0);
        QCOMPARE(r.path, QByteArray("/api/panel/webinars/purchases"));
        QCOMPARE(r.query, expected);
        // Comparing whole lists also demands that the URL is logged exactly once.
        QCOMPARE(log.linesStartingWith(QStringLiteral("fullUrl: ")),
                 QStringList{QStringLiteral("fullUrl: ") + f.server.url() + "panel/webinars/purchases?" + expected});
    }

    void emptyValuesAndNoQuery()
    {
        // An empty value leaves the bare name without "=". Python's urlencode would write "flag=",
        // so this case cannot sit in the table that is compared with it. The space in the name
        // shows that names are encoded like values.
        QCOMPARE(RestApiService::encodeQuery({{"flag", ""}, {"a b", "1"}}), QByteArray("flag&a+b=1"));
        RemoteFixture f;
        f.registerStore();
        f.server.setDefaultReply(FakeReply::json(200, "{}"));
        LogCapture log;
        QVERIFY(finish(RestApiService::get(QStringLiteral("panel/profile-setting"))).value);
        QVERIFY(finish(RestApiService::post(QStringLiteral("logout"))).value);
        QCOMPARE(f.server.requests().at(0).target, QByteArray("/api/panel/profile-setting"));
        // Without parameters the URL must not even end in a lone question mark.
        QVERIFY(!f.server.requests().at(0).hasQuery);
        // POST logs nothing at all.
        QCOMPARE(log.linesStartingWith(QStringLiteral("fullUrl: ")).size(), 1);
    }

    void postBodyIsUtf8Json()
    {
        RemoteFixture f;
        f.registerStore();
        f.server.setDefaultReply(FakeReply::json(200, "{}"));
        boost::json::object body;
        body["comment"] = "تعليق رائع، شكراً";
        body["blog_id"] = 7;
        QVERIFY(finish(RestApiService::post(QStringLiteral("panel/comments"), body)).value);
        // A second POST with no body argument, for the comparison at the end.
        QVERIFY(finish(RestApiService::post(QStringLiteral("logout"))).value);
        const QByteArray sent = f.server.requests().at(0).body;
        // Compares with the serializer's own output, so the client may not reformat or re-encode
        // the body on its way out.
        QCOMPARE(sent, QByteArray::fromStdString(boost::json::serialize(body)));
        QVERIFY(sent.contains("تعليق رائع، شكراً")); // raw UTF-8, not escaped
        // A POST without a body sends the four characters null, a valid JSON document, and not an
        // empty body.
        QCOMPARE(f.server.requests().at(1).body, QByteArray("null"));
    }

    void bodyDecodedByCharset_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Ten bytes for five letters, two each. Read as Latin-1 they would become ten characters,
        // so a wrong charset is certain to show.
        const QByteArray arabic = QStringLiteral("مرحبا").toUtf8();
        QTest::newRow("utf-8") << QByteArray("application/json; charset=utf-8") << arabic << QStringLiteral("مرحبا");
        QTest::newRow("quoted UTF-8") << QByteArray("text/plain; charset=\"UTF-8\"") << arabic
                                      << QStringLiteral("مرحبا");
        // In Latin-1 the single byte E9 is é; alone it would not be valid UTF-8.
        QTest::newRow("iso-8859-1") << QByteArray("text/plain; charset=ISO-8859-1") << QByteArray("caf\xE9")
                                    << QStringLiteral("café");
        // A byte above 7F has no meaning in ASCII and becomes the replacement character U+FFFD;
        // the decoding does not fail.
        QTest::newRow("us-ascii, stray byte")
            << QByteArray("text/plain; charset=us-ascii") << QByteArray("ab\xE9") << QStringLiteral("ab\uFFFD");
        // The two bytes are é in UTF-8, but as Latin-1 each is a character of its own. The garbled
        // text is the expected result and shows that the client does not guess.
        QTest::newRow("no charset: latin-1")
            << QByteArray("text/html") << QByteArray("\xC3\xA9") << QStringLiteral("Ã©");
        // In windows-1256 the byte C7 is an Arabic letter. A charset the client does not decode
        // falls back to Latin-1, where it is Ç.
        QTest::newRow("other charset: latin-1")
            << QByteArray("text/plain; charset=windows-1256") << QByteArray("\xC7") << QStringLiteral("Ç");
        // The same missing charset as in the text/html row, but the JSON type alone switches the
        // decoding to UTF-8.
        QTest::newRow("JSON without charset: UTF-8")
            << QByteArray("application/json") << arabic << QStringLiteral("مرحبا");
        // Large bodies become text on a worker: the same text.
        const int copies = 200 * 1024 / int(arabic.size()) + 1;
        // 204800 / 10 + 1 makes 20481 copies, or 204810 bytes, just over 200 KiB.
        QTest::newRow("large, UTF-8") << QByteArray("application/json") << arabic.repeated(copies)
                                      << QStringLiteral("مرحبا").repeated(copies);
        // Four bytes repeated 65536 times make 256 KiB. In UTF-8 each é would take two bytes, so a
        // mix-up of the charsets cannot go unnoticed at this size either.
        QTest::newRow("large, latin-1") << QByteArray("text/plain; charset=ISO-8859-1")
                                        << QByteArray("caf\xE9").repeated(64 * 1024)
                                        << QStringLiteral("café").repeated(64 * 1024);
    }
    void bodyDecodedByCharset()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        RemoteFixture f;
        f.registerStore();
        FakeReply reply = FakeReply::json(200, bytes);
        // Replaces the whole header list, so the row's content type is the only one the client
        // sees.
        reply.headers = {{"Content-Type", contentType}};
        f.server.setDefaultReply(reply);
        const auto outcome = finish(RestApiService::get(QStringLiteral("x")));
        QVERIFY(outcome.value);
        QCOMPARE(outcome.value->body, text);
    }

    // Every status is a response, handed back after one request.
    void everyStatusIsAResponse_data()
    {
        QTest::addColumn<int>("status");
        // The status doubles as the row name. The list takes in 500 and 503 to show that server
        // errors are not retried, and 302, for which this test sets no Location header.
        for (int status : {200, 201, 302, 400, 401, 404, 422, 500, 503})
            QTest::addRow("%d", status) << status;
    }
    void everyStatusIsAResponse()
    {
        QFETCH(int, status);
        RemoteFixture f;
        f.registerStore();
        f.server.setDefaultReply(FakeReply::json(status, R"({"message":"m"})"));
        // The request has a value for error statuses too; an outcome without one is kept for
        // requests that got no usable answer.
        const auto outcome = finish(RestApiService::post(QStringLiteral("x")));
        QVERIFY(outcome.value);
        QCOMPARE(outcome.value->statusCode, status);
        QCOMPARE(outcome.value->body, QStringLiteral(R"({"message":"m"})"));
        QCOMPARE(f.server.requests().size(), 1);
    }

    void retries_data()
    {
        // Scripted replies go in, and the expected number of requests and the final result come
        // out. The failing rows queue five replies although four tries are allowed, so a try too
        // many would still find the same behaviour waiting and be counted. An errorKind of -1
        // belongs to the rows that succeed and is not read.
        QTest::addColumn<QList<FakeReply>>("replies");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("status"); // 0: the operation fails
        QTest::addColumn<int>("errorKind");
        FakeReply hang = FakeReply::withAction(FakeReply::Action::Hang);
        // The 40 leading spaces are valid JSON whitespace. Sent one byte at a time, the 42 bytes
        // take about 1.7 s, so data keeps trickling in while the limit for the whole try runs out.
        FakeReply drip = FakeReply::json(200, QByteArray(40, ' ') + "{}");
        drip.dripBytes = 1;
        drip.dripIntervalMs = 40; // 1.7 s for the body: beyond the 600 ms of a try
        const int network = int(RestError::Kind::Network), timeout = int(RestError::Kind::Timeout);
        QTest::newRow("closed, closed, then 200")
            << QList<FakeReply>{closed(), closed(), FakeReply::json(200, "{}")} << 3 << 200 << -1;
        QTest::newRow("closed every time")
            << QList<FakeReply>{closed(), closed(), closed(), closed(), closed()} << 4 << 0 << network;
        QTest::newRow("reset every time")
            << QList<FakeReply>(5, FakeReply::withAction(FakeReply::Action::Reset)) << 4 << 0 << network;
        QTest::newRow("no answer: time-out, retried") << QList<FakeReply>(5, hang) << 4 << 0 << timeout;
        QTest::newRow("body too slow: time-out, retried") << QList<FakeReply>(5, drip) << 4 << 0 << timeout;
        FakeReply slow = FakeReply::json(200, "{}");
        // Half of the 600 ms that a try may take, so the answer counts and no second request is
        // sent.
        slow.delayMs = 300;
        QTest::newRow("slow but in time") << QList<FakeReply>{slow} << 1 << 200 << -1;
        QTest::newRow("time-out, then 200") << QList<FakeReply>{hang, FakeReply::json(200, "{}")} << 2 << 200 << -1;
        // Qt's HTTP layer cannot tell an answer that is no HTTP from a
        // connection closed without one.
        QTest::newRow("no HTTP in the answer: like a closed connection")
            << QList<FakeReply>(5, FakeReply::raw("NOT HTTP AT ALL\r\n\r\n")) << 4 << 0 << network;
    }
    void retries()
    {
        QFETCH(QList<FakeReply>, replies);
        QFETCH(int, requests);
        QFETCH(int, status);
        QFETCH(int, errorKind);
        // The argument is the time-out of one try in milliseconds. It is kept short because the
        // time-out rows use it up four times, besides the waits between tries.
        RemoteFixture f(600);
        f.registerStore();
        // Queued for one verb and path, and used up in order, one reply per try.
        for (const FakeReply &r : replies)
            f.server.enqueue("POST", "/api/x", r);
        Tries tries;
        const auto outcome = finish(RestApiService::post(QStringLiteral("x")));
        QCOMPARE(f.server.requests().size(), requests);
        // A failed try leaves no connection behind: the next one opens its own.
        QCOMPARE(f.server.connectionCount(), requests);
        // Zero stands for an operation that must fail, so this branch covers just the rows that
        // end in a response. There every request but the last has failed; verifyWaits does not
        // fit, as it expects a final failure with no wait.
        if (status) {
            QVERIFY(outcome.value);
            QCOMPARE(outcome.value->statusCode, status);
            QCOMPARE(tries.failed.size(), requests - 1);
        } else {
            const RestError *error = outcome.errorAs<RestError>();
            QVERIFY(error);
            QCOMPARE(int(error->kind()), errorKind);
            // With no success, each request counts as a failed try, the last one included.
            QCOMPARE(tries.failed.size(), requests);
            verifyWaits(tries);
            // A timed-out try is aborted, never left running.
            QTRY_COMPARE(f.server.openConnections(), 0);
        }
    }

    // Qt would send a safe request (GET) again by itself when a connection
    // closes before any answer: one try must be one request, whatever the verb.
    // The first try may go out on a kept-alive connection, which Qt would
    // resend on by itself above all.
    void oneRequestPerTry_data()
    {
        QTest::addColumn<bool>("post");
        QTest::addColumn<bool>("keptAlive");
        QTest::newRow("GET") << false << false;
        QTest::newRow("POST") << true << false;
        QTest::newRow("GET on a kept-alive connection") << false << true;
        QTest::newRow("POST on a kept-alive connection") << true << true;
    }
    void oneRequestPerTry()
    {
        QFETCH(bool, post);
        QFETCH(bool, keptAlive);
        RemoteFixture f(600);
        f.registerStore();
        // Every path closes the connection except /api/first, which answers and so can leave a
        // connection open for the request under test.
        f.server.setDefaultReply(closed());
        f.server.on("GET", "/api/first", FakeReply::json(200, "{}"));
        if (keptAlive)
            QVERIFY(finish(RestApiService::get(QStringLiteral("first"))).value);
        // Leaves the warm-up request out of the count: 1 in the kept-alive rows, 0 in the others.
        const int before = int(f.server.requests().size());
        Tries tries;
        const auto outcome =
            post ? finish(RestApiService::post(QStringLiteral("x"))) : finish(RestApiService::get(QStringLiteral("x")));
        const RestError *error = outcome.errorAs<RestError>();
        QVERIFY(error);
        QCOMPARE(int(error->kind()), int(RestError::Kind::Network));
        QCOMPARE(tries.failed.size(), RestApiService::maxTries);
        // Counts all requests since the warm-up, while the next line counts those to /api/x.
        // Together they show that nothing else was sent. A request that Qt repeated by itself
        // would raise the server's count without adding a failed try.
        QCOMPARE(f.server.requests().size() - before, RestApiService::maxTries);
        QCOMPARE(f.server.requestsTo("/api/x").size(), RestApiService::maxTries);
        // The same number in both kinds of rows. Without a warm-up each of the four tries opens a
        // connection. With one, the warm-up opens the first, the first try uses it up, and the
        // other three open their own.
        QCOMPARE(f.server.connectionCount(), RestApiService::maxTries);
        verifyWaits(tries);
    }

    void refusedConnectionIsTriedFourTimes()
    {
        RemoteFixture f;
        f.registerStore();
        f.server.stop(); // nothing listens on the port any more
        Tries tries;
        const auto outcome = finish(RestApiService::post(QStringLiteral("login")));
        const RestError *error = outcome.errorAs<RestError>();
        QVERIFY(error);
        QCOMPARE(int(error->kind()), int(RestError::Kind::Network));
        // The caller gets the plain reason for the failure as the error text.
        QCOMPARE(QString::fromUtf8(error->what()), QStringLiteral("Connection refused"));
        QCOMPARE(tries.failed.size(), RestApiService::maxTries);
        // Adds the lower bounds 300, 600 and 1200 ms, whose sum is the 2100 ms checked below.
        verifyWaits(tries);
        // The three waits together: between 2.1 and 3.5 s.
        QVERIFY(tries.at.last() >= 2100 - 50);
    }

    // Once the client knows it is offline, a request that gets no answer
    // stops at the try it is on: already offline, at its first; going
    // offline during its wait, at the end of that wait's first moment.
    void offlineStopsTheTries_data()
    {
        QTest::addColumn<bool>("offlineBefore");
        QTest::newRow("offline before the request") << true;
        QTest::newRow("offline while it waits to try again") << false;
    }
    void offlineStopsTheTries()
    {
        QFETCH(bool, offlineBefore);
        RemoteFixture f;
        f.registerStore();
        // With nothing listening, each try fails at once, and the server has no requests to count.
        // The test therefore relies on the failed tries.
        f.server.stop();
        // The connection status is shared by the whole program. The guard resets it even when a
        // failed check returns early; otherwise later tests would start offline and stop after one
        // try.
        auto online = qScopeGuard([] { ConnectionStatus::instance().reset(); });
        if (offlineBefore)
            ConnectionStatus::instance().reportUnreachable();
        Tries tries;
        QTimer goOffline;
        goOffline.setSingleShot(true);
        connect(&goOffline, &QTimer::timeout, [] { ConnectionStatus::instance().reportUnreachable(); });
        // The first wait lasts at least 300 ms and the refusal comes almost at once, so 100 ms
        // falls inside that wait.
        if (!offlineBefore)
            goOffline.start(100);
        const auto outcome = finish(RestApiService::get(QStringLiteral("x")));
        const RestError *error = outcome.errorAs<RestError>();
        QVERIFY(error);
        QCOMPARE(int(error->kind()), int(RestError::Kind::Network));
        // One failure in both rows: going offline calls off the retry that was already being
        // waited for.
        QCOMPARE(tries.failed.size(), 1);
    }

    void retryDelayIsCapped()
    {
        QCOMPARE(RestApiService::retryDelay(1, 0.75).count(), 300);
        QCOMPARE(RestApiService::retryDelay(3, 1.0).count(), 1600);
        // 200 x 4096 x 1.2 would be 983040 ms, over 16 minutes; the result stops at 30000.
        QCOMPARE(RestApiService::retryDelay(12, 1.2).count(), 30000);
    }

    // One after another on one connection; many at once on at most six.
    void requestsShareKeptAliveConnections()
    {
        RemoteFixture f;
        f.registerStore();
        f.server.setDefaultReply(FakeReply::json(200, "{}"));
        // GET and POST take turns to show that the verb does not matter for sharing a connection.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(finish(RestApiService::get(QStringLiteral("a"))).value);
            QVERIFY(finish(RestApiService::post(QStringLiteral("b"))).value);
        }
        QCOMPARE(f.server.requests().size(), 6);
        QCOMPARE(f.server.connectionCount(), 1);
        FakeReply slow = FakeReply::json(200, "{}");
        // Holds each answer back so that the 20 requests overlap. With instant answers a few
        // connections might serve them all, and the limit would not be reached.
        slow.delayMs = 100;
        f.server.setDefaultReply(slow);
        QCOMPARE(QCoro::waitFor(getAtOnce(20)), 20);
        QCOMPARE(f.server.requests().size(), 26);
        // A total since the fixture started: the connection from the first part plus five new
        // ones.
        QCOMPARE(f.server.connectionCount(), 6);
    }

    // A kept-alive connection the server closed while idle is not used:
    // the next request goes out on a new one, and no try fails.
    void connectionClosedWhileIdleIsNotUsed()
    {
        RemoteFixture f;
        f.registerStore();
        f.server.setDefaultReply(FakeReply::json(200, "{}"));
        QVERIFY(finish(RestApiService::get(QStringLiteral("a"))).value);
        f.server.closeConnections();
        // Waits until the server side has let go of the connection. The pause after it lets the
        // client's event loop notice the close before the next request picks a connection.
        QTRY_COMPARE(f.server.openConnections(), 0);
        QTest::qWait(50);
        Tries tries;
        QVERIFY(finish(RestApiService::get(QStringLiteral("a"))).value);
        QVERIFY(tries.failed.isEmpty());
        QCOMPARE(f.server.requests().size(), 2);
        // One connection per request: the closed one was not tried again.
        QCOMPARE(f.server.connectionCount(), 2);
    }

    // A load whose scope is cancelled or destroyed ends at once, on the
    // wire or in the wait before a retry; nothing more is sent for it.
    void cancelledLoadsEnd_data()
    {
        QTest::addColumn<bool>("waitingToRetry");
        QTest::addColumn<bool>("destroyScope");
        QTest::newRow("on the wire, cancelled") << false << false;
        QTest::newRow("on the wire, scope destroyed") << false << true;
        QTest::newRow("waiting to retry, cancelled") << true << false;
        QTest::newRow("waiting to retry, scope destroyed") << true << true;
    }
    void cancelledLoadsEnd()
    {
        QFETCH(bool, waitingToRetry);
        QFETCH(bool, destroyScope);
        // A time-out of 30 s, far beyond the 5 s checked below, so a hanging request can end in
        // time only through its scope.
        RemoteFixture f(30000);
        f.registerStore();
        // Closing the connection puts the client into the wait before a retry; hanging keeps the
        // request on the wire.
        f.server.setDefaultReply(waitingToRetry ? closed() : FakeReply::withAction(FakeReply::Action::Hang));
        // Held by pointer so that the scope can be destroyed while the task that was given it is
        // still running.
        auto scope = std::make_unique<RequestScope>();
        Tries tries;
        QElapsedTimer clock;
        clock.start();
        auto task = RestApiService::get(QStringLiteral("x"), {}, scope.get());
        // The task was started but not awaited. This makes sure the request has reached the
        // server, so the scope does not end before anything was sent.
        QVERIFY(f.server.waitForRequests(1));
        // The failure is reported as the wait begins, and that wait lasts at least 300 ms, so the
        // scope ends inside it.
        if (waitingToRetry)
            QTRY_COMPARE(tries.failed.size(), 1);
        if (destroyScope)
            scope.reset();
        else
            scope->cancel();
        const auto outcome = finish(std::move(task));
        const RestError *error = outcome.errorAs<RestError>();
        QVERIFY(error);
        QCOMPARE(int(error->kind()), int(RestError::Kind::Canceled));
        QVERIFY2(clock.elapsed() < 5000, "the load ran on after its scope ended");
        QTRY_COMPARE(f.server.openConnections(), 0);
        // The first wait is at most 500 ms, so a retry that survived the cancel would arrive
        // within this second. On the wire no retry is pending, and a short pause is enough.
        QTest::qWait(waitingToRetry ? 1000 : 100);
        QCOMPARE(f.server.requests().size(), 1);
        // A destroyed scope cannot be used again, so only the cancelled one is tried.
        if (!destroyScope) {
            // Loads started after the cancel run as usual.
            f.server.setDefaultReply(FakeReply::json(200, "{}"));
            const auto next = finish(RestApiService::get(QStringLiteral("x"), {}, scope.get()));
            QVERIFY(next.value);
            QCOMPARE(next.value->statusCode, 200);
        }
    }

    // An answer beyond the size limit is dropped unread: not decoded, not
    // retried, a clear error.
    void answersBeyondTheSizeLimitFail_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<bool>("fails");
        // 1 + 998 + 1 = 1000 bytes, exactly the limit the test sets. One more space in the next
        // row makes 1001, so the two rows fix the boundary: the limit itself is still allowed.
        const QByteArray atLimit = "[" + QByteArray(998, ' ') + "]";
        QTest::newRow("Content-Length at the limit") << FakeReply::json(200, atLimit) << false;
        QTest::newRow("Content-Length beyond the limit") << FakeReply::json(200, atLimit + " ") << true;
        // Without a Content-Length the end of the body is the end of the connection, so the client
        // learns the size only by counting what arrives.
        QTest::newRow("no Content-Length, body beyond the limit")
            << FakeReply::raw("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n"
                              + QByteArray(5000, ' ') + "{}")
            << true;
        // Each piece is taken as it arrives: the limit counts them together.
        FakeReply pieces = FakeReply::raw("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n"
                                          + QByteArray(5000, ' ') + "{}");
        // No piece alone comes near 1000 bytes, so a check made piece by piece would let the whole
        // body through.
        pieces.dripBytes = 400;
        pieces.dripIntervalMs = 5;
        QTest::newRow("no Content-Length, pieces beyond the limit together") << pieces << true;
        FakeReply huge = FakeReply::json(200, QByteArray(8 << 20, ' '));
        QTest::newRow("8 MiB") << huge << true;
    }
    void answersBeyondTheSizeLimitFail()
    {
        QFETCH(FakeReply, reply);
        QFETCH(bool, fails);
        RemoteFixture f;
        f.registerStore();
        // Starts from the settings in force, so that the limit is the only one that changes.
        AppConfig config = AppConfig::current();
        config.maxResponseBytes = 1000;
        AppConfig::setCurrent(config);
        f.server.setDefaultReply(reply);
        Tries tries;
        const auto outcome = finish(RestApiService::get(QStringLiteral("x")));
        // Holds for accepted and refused answers alike: an oversized answer would be just as large
        // the second time, so it is not asked for again.
        QCOMPARE(f.server.requests().size(), 1);
        if (!fails) {
            QVERIFY(outcome.value);
            // The body is pure ASCII, so its length in characters equals its size in bytes.
            QCOMPARE(outcome.value->body.size(), 1000);
            return;
        }
        const RestError *error = outcome.errorAs<RestError>();
        QVERIFY(error);
        QCOMPARE(int(error->kind()), int(RestError::Kind::Other));
        QCOMPARE(QString::fromUtf8(error->what()),
                 QStringLiteral("The server's answer is larger than 1000 bytes and was not read"));
        // The failure is still reported to the observer, once, although no retry follows.
        QCOMPARE(tries.failed.size(), 1);
    }

    // Over TLS: a certificate that no trusted authority signed, or for
    // another host, stops the request before anything is sent; the
    // authorities of the ca-file setting are trusted beside the system's.
    void tlsTrust_data()
    {
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("works");
        QTest::newRow("self-signed, not trusted") << false << QStringLiteral("127.0.0.1") << false;
        QTest::newRow("trusted through ca-file") << true << QStringLiteral("127.0.0.1") << true;
        // The certificate names only 127.0.0.1. Under localhost the same server is reached, but
        // the name does not match, and trusting the certificate's issuer does not make up for
        // that.
        QTest::newRow("trusted, but for another host") << true << QStringLiteral("localhost") << false;
    }
    void tlsTrust()
    {
        QFETCH(bool, trusted);
        QFETCH(QString, host);
        QFETCH(bool, works);
        const TestCertificate &c = TestCertificate::get();
        RemoteFixture f;
        f.registerStore();
        // A server of its own beside the fixture's plain one, with the generated certificate. The
        // fixture still supplies the store and the starting settings.
        FakeHttpServer tlsServer(c.certificate, c.key);
        tlsServer.setDefaultReply(FakeReply::json(200, R"({"ok":true})"));
        AppConfig config = AppConfig::current();
        config.apiBaseUrl = QStringLiteral("https://%1:%2/api/").arg(host).arg(tlsServer.port());
        // An empty path stands for no extra authorities.
        config.caFile = trusted ? c.file : QString();
        AppConfig::setCurrent(config);
        Tries tries;
        const auto first = finish(RestApiService::get(QStringLiteral("x")));
        if (works) {
            QVERIFY(first.value);
            QCOMPARE(first.value->body, QStringLiteral(R"({"ok":true})"));
            QVERIFY(finish(RestApiService::post(QStringLiteral("y"))).value);
            QCOMPARE(tlsServer.requests().size(), 2);
            // Both requests went over one connection, so kept-alive works over TLS as well.
            QCOMPARE(tlsServer.connectionCount(), 1);
            return;
        }
        const RestError *error = first.errorAs<RestError>();
        QVERIFY(error);
        QCOMPARE(int(error->kind()), int(RestError::Kind::Other));
        // Only the fixed start and end of the message are compared; the reason in the parentheses
        // is left open.
        QVERIFY2(
            QString::fromUtf8(error->what()).startsWith(QStringLiteral("The server's certificate is not trusted (")),
            error->what());
        QVERIFY2(QString::fromUtf8(error->what()).endsWith(QStringLiteral("); nothing was sent")), error->what());
        QCOMPARE(tries.failed.size(), 1);
        // Gives a request that was sent after all the time to arrive, so that the empty list below
        // means something.
        QTest::qWait(100);
        QVERIFY(tlsServer.requests().isEmpty());
    }

    // The settings of the HTTP client: file, then environment, then options.
    void clientSettings_data()
    {
        // In the settings, %1 stands for the path of the PEM file, which is known only at run time
        // and filled in by the test. The defaults row gives the size limit as 32 << 20, or
        // 33554432 bytes.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<qint64>("maxResponseBytes");
        QTest::addColumn<bool>("caFileSet");
        const QStringList none;
        QTest::newRow("defaults") << QString() << none << none << qint64(32 << 20) << false;
        QTest::newRow("file") << QStringLiteral("max-response-bytes=1000\nca-file=%1\n") << none << none << qint64(1000)
                              << true;
        // The size is set in both places and the environment's 2000 wins over the file's 1000.
        QTest::newRow("environment over file")
            << QStringLiteral("max-response-bytes=1000\n")
            << QStringList{"LUMORA_MAX_RESPONSE_BYTES=2000", "LUMORA_CA_FILE=%1"} << none << qint64(2000) << true;
        QTest::newRow("option") << QString() << none << QStringList{"--ca-file", "%1"} << qint64(32 << 20) << true;
        // A size that is not a number does not stop the start: loading succeeds with the default.
        // A bad ca-file, in contrast, is refused at the end of the test.
        QTest::newRow("nonsense size: the default")
            << QStringLiteral("max-response-bytes=lots\n") << none << none << qint64(32 << 20) << false;
    }
    void clientSettings()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, environment);
        QFETCH(QStringList, arguments);
        QFETCH(qint64, maxResponseBytes);
        QFETCH(bool, caFileSet);
        const QString pem = TestCertificate::get().file;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lumora.conf"));
        QFile conf(path);
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(file.arg(pem).toUtf8());
        // Closed before loading, so that the text is on disk when the file is read by its path.
        conf.close();
        QProcessEnvironment env;
        // Splits at the first "=" only; a path that contains one stays whole.
        for (const QString &pair : environment)
            env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1).arg(pem));
        QStringList args{QStringLiteral("lumora")};
        // replace leaves an argument without %1, such as --ca-file itself, as it is.
        for (const QString &a : arguments)
            args << QString(a).replace(QStringLiteral("%1"), pem);
        AppConfig config;
        QString message;
        bool isError = false;
        QVERIFY2(AppConfig::load(args, env, path, config, &message, &isError), qPrintable(message));
        QCOMPARE(config.maxResponseBytes, maxResponseBytes);
        // With the setting left out the path must be empty, not merely different from the PEM
        // file.
        QCOMPARE(config.caFile, caFileSet ? pem : QString());

        // A file without a certificate in it is refused at start.
        QVERIFY(!AppConfig::load({QStringLiteral("lumora"), QStringLiteral("--ca-file"), path}, {}, path, config,
                                 &message, &isError));
        // The configuration file itself was passed as the ca-file. It exists and can be read, so
        // the refusal rests on its content.
        QVERIFY(isError);
        QVERIFY2(message.contains(QStringLiteral("no PEM certificate")), qPrintable(message));
    }

    void refusedUrlsSendNothing_data()
    {
        QTest::addColumn<QString>("base");
        QTest::newRow("plain http to another host") << QStringLiteral("http://example.com/api/");
        QTest::newRow("no scheme") << QStringLiteral("127.0.0.1/api/");
    }
    void refusedUrlsSendNothing()
    {
        QFETCH(QString, base);
        RemoteFixture f;
        f.registerStore();
        AppConfig config = AppConfig::current();
        config.apiBaseUrl = base;
        AppConfig::setCurrent(config);
        Tries tries;
        const auto outcome = finish(RestApiService::get(QStringLiteral("x")));
        const RestError *error = outcome.errorAs<RestError>();
        QVERIFY(error);
        QCOMPARE(int(error->kind()), int(RestError::Kind::Other));
        // The refusal comes before the first try, so the observer hears nothing. This sets it
        // apart from the other errors of kind Other in these tests, which report one failed try.
        QVERIFY(tries.failed.isEmpty());
    }

    // TLS against a peer that does not speak it: a failed handshake is not
    // a network error and is not retried; certificates are never waived.
    void tlsFailureIsNotRetried()
    {
        RemoteFixture f;
        f.registerStore();
        QTcpServer plain;
        // Port 0 lets the system pick a free port, which goes into the base URL below.
        QVERIFY(plain.listen(QHostAddress::LocalHost, 0));
        int connections = 0;
        connect(&plain, &QTcpServer::newConnection, &plain, [&] {
            QTcpSocket *socket = plain.nextPendingConnection();
            ++connections;
            // Answers the first bytes of the TLS handshake with plain HTTP text, which makes the
            // handshake fail at once instead of running into a time-out.
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
            });
        });
        AppConfig config = AppConfig::current();
        config.apiBaseUrl = QStringLiteral("https://127.0.0.1:%1/api/").arg(plain.serverPort());
        AppConfig::setCurrent(config);
        Tries tries;
        const auto outcome = finish(RestApiService::get(QStringLiteral("x")));
        const RestError *error = outcome.errorAs<RestError>();
        QVERIFY(error);
        QCOMPARE(int(error->kind()), int(RestError::Kind::Other));
        QCOMPARE(tries.failed.size(), 1);
        // Counted at the socket level, where a repeated handshake would show even though no HTTP
        // request is ever completed.
        QCOMPARE(connections, 1);
    }

    // The token and the API key go with a redirect only to the API server
    // itself: the same scheme, host and port.
    void redirectsStayWithTheServer_data()
    {
        // Each refused row changes a part of the origin, the port, the scheme or the host. Just
        // one row keeps all three and is followed.
        QTest::addColumn<QString>("target"); // %1: the API server's port, %2: another server's
        QTest::addColumn<bool>("followed");
        QTest::newRow("same server") << "http://127.0.0.1:%1/api/moved" << true;
        QTest::newRow("same host, another port") << "http://127.0.0.1:%2/api/x" << false;
        QTest::newRow("same host and port, another scheme") << "https://127.0.0.1:%1/api/moved" << false;
        QTest::newRow("another host") << "http://localhost:%2/api/x" << false;
    }
    void redirectsStayWithTheServer()
    {
        QFETCH(QString, target);
        QFETCH(bool, followed);
        RemoteFixture f;
        f.registerStore();
        // Would answer any request with 200, so a redirect that was followed by mistake would look
        // like a success and be recorded here.
        FakeHttpServer elsewhere;
        elsewhere.setDefaultReply(FakeReply::json(200, R"({"stolen":true})"));
        FakeReply redirect = FakeReply::json(302, "");
        // Each row holds only one of the two markers. arg() fills the lowest marker present, so
        // with %2 alone it would put in the API server's port; replace keeps the two apart.
        const QString location = QString(target)
                                     .replace(QStringLiteral("%1"), QString::number(f.server.port()))
                                     .replace(QStringLiteral("%2"), QString::number(elsewhere.port()));
        redirect.headers = {{"Location", location.toUtf8()}};
        f.server.on("GET", "/api/go", redirect);
        f.server.on("GET", "/api/moved", FakeReply::json(200, R"({"ok":true})"));

        Tries tries;
        const auto outcome = finish(RestApiService::get(QStringLiteral("go")));
        // Checked before the branch, so it holds for the followed redirect as well.
        QVERIFY(elsewhere.requests().isEmpty());
        if (followed) {
            QVERIFY(outcome.value);
            QCOMPARE(outcome.value->body, QStringLiteral(R"({"ok":true})"));
            // The redirected request carries the same Authorization header as the first, here the
            // value used when no token is stored.
            QCOMPARE(f.server.requestsTo("/api/moved").value(0).header("Authorization"), QByteArray("Bearer null"));
            return;
        }
        const RestError *error = outcome.errorAs<RestError>();
        QVERIFY(error);
        QCOMPARE(int(error->kind()), int(RestError::Kind::Other));
        QVERIFY2(
            QString::fromUtf8(error->what()).startsWith(QStringLiteral("Refused a redirect away from the API server")),
            error->what());
        QCOMPARE(tries.failed.size(), 1);
        // Only /api/go was requested: the target was not visited and the refusal was not retried.
        QCOMPARE(f.server.requests().size(), 1);
    }
};

// The moc include after this line brings in the meta-object code that a Q_OBJECT class defined in
// a .cpp file needs. It has to come after the class; without it the program does not link.
LUMORA_TEST_MAIN(TestRest)
#include "tst_rest.moc"

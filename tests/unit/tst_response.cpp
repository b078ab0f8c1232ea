// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Decoding responses into records or failures, the sign-out on
// "Unauthenticated", dotted paths, and the common shape of a remote data
// source (connectivity check, guarded call, catch-all) against a real peer.

#include "core/localization.h"
#include "core/routes/desktop_router.h"
#include "core/services/api_response_handler.h"
#include "core/services/hive_services.h"
#include "core/services/remote_datasource.h"
#include "features/auth/user_model.h"
#include "tests/support/await.h"
#include "tests/support/remote_fixture.h"
#include "tests/support/test_main.h"

#include <QTest>

using namespace lumora;
using namespace lumora::test;

// Lets FailureKind be stored in Qt Test's data columns and fetched with QFETCH. It has to stand
// outside any namespace and before the first use of the type in a column.
Q_DECLARE_METATYPE(FailureKind)

namespace {

// The user record that the success rows splice into their bodies and then recognise by id 3 or by
// name. The Arabic name also checks that UTF-8 survives the way from bytes to text.
const char *kUser = R"({"id":3,"full_name":"سارة"})";

// Builds an answer by hand, so the decoding can be tested without a server. The body is turned
// from UTF-8 bytes into text here.
ApiResponse response(int status, const QByteArray &body)
{
    return {status, QString::fromUtf8(body)};
}

// A data source as later features write them.
class ProbeDatasource : public RemoteDatasource
{
public:
    using RemoteDatasource::RemoteDatasource;
    // The caught kind is given to failures made from errors raised during the call, such as a lost
    // connection or a body that is not JSON. Failures that the decoder returns itself keep their
    // own kind.
    QCoro::Task<Result<UserModel>> user(FailureKind caught = FailureKind::Unknown)
    {
        return getSingle<UserModel>(QStringLiteral("panel/profile-setting"), {}, &UserModel::fromJson,
                                    QStringLiteral("data.user"), caught);
    }
    // The query pair ends up on the wire as "page=1", which datasourceCatchAll() checks.
    QCoro::Task<Result<QList<UserModel>>> users()
    {
        return getList<UserModel>(QStringLiteral("instructors"), {{"page", "1"}}, &UserModel::fromJson,
                                  QStringLiteral("data"));
    }
    QCoro::Task<Result<UserModel>> send()
    {
        boost::json::object body;
        body["x"] = 1;
        return postSingle<UserModel>(QStringLiteral("login"), body, &UserModel::fromJson, QStringLiteral("data.user"));
    }
};

} // namespace

// The first tests call the decoder directly with made-up answers. The data-source tests at the end
// send real requests to the fake server and so add the connectivity check and the guard around the
// call.
class TestResponse : public QObject
{
    Q_OBJECT

private slots:
    // The status and body matrix of a single record, with the sign-out.
    void singleResponse_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("path"); // empty: none given
        QTest::addColumn<FailureKind>("kind"); // Unknown with empty message: success
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("signsOut");
        const auto V = FailureKind::Validation, A = FailureKind::Auth, S = FailureKind::Server,
                   U = FailureKind::Unknown, P = FailureKind::Parsing;
        const QString objectMsg = FailureMessages::expectedObject;
        QTest::newRow("422 message") << 422 << QByteArray(R"({"message":"The phone field is required."})") << ""
                                     << V << "The phone field is required." << false;
        // The error field is used when there is no message.
        QTest::newRow("404 error only") << 404 << QByteArray(R"({"error":"No such course"})") << "" << V
                                        << "No such course" << false;
        // An array has no fields to read a message from, so the default text for the kind is used.
        QTest::newRow("400 empty array") << 400 << QByteArray("[]") << "" << V << "Validation error occurred" << false;
        // A message that is not text is passed over in favour of the error field.
        QTest::newRow("422 message not text") << 422 << QByteArray(R"({"message":5,"error":"e"})") << "" << V << "e"
                                              << false;
        // The sign-out depends on the message text and not on the status alone: the rows below
        // show that 403 triggers it too, that the word may stand anywhere in the message, and that
        // its case matters.
        QTest::newRow("401 Unauthenticated") << 401 << QByteArray(R"({"message":"Unauthenticated."})") << "data.user"
                                             << A << "Unauthenticated." << true;
        QTest::newRow("403 Unauthenticated inside") << 403 << QByteArray(R"({"message":"Token Unauthenticated here"})")
                                                    << "" << A << "Token Unauthenticated here" << true;
        QTest::newRow("401 lower case") << 401 << QByteArray(R"({"message":"unauthenticated"})") << "" << V
                                        << "unauthenticated" << false;
        // The word counts only in the message field. As an error it stays an ordinary validation
        // failure, and the session is kept.
        QTest::newRow("401 Unauthenticated as error") << 401 << QByteArray(R"({"error":"Unauthenticated"})") << "" << V
                                                      << "Unauthenticated" << false;
        QTest::newRow("503 empty object") << 503 << QByteArray("{}") << "" << S << "Server error occurred" << false;
        QTest::newRow("500 message") << 500 << QByteArray(R"({"message":"boom"})") << "" << S << "boom" << false;
        // A status that is neither success, 4xx nor 5xx gives an Unknown failure, with the body's
        // message if there is one.
        QTest::newRow("302 empty object") << 302 << QByteArray("{}") << "" << U << "An unknown error occurred" << false;
        QTest::newRow("199 message") << 199 << QByteArray(R"({"message":"early"})") << "" << U << "early" << false;
        QTest::newRow("200 user at path") << 200 << QByteArray(R"({"data":{"user":)") + kUser + "}}" << "data.user"
                                          << U << "" << false;
        QTest::newRow("201 whole body") << 201 << QByteArray(kUser) << "" << U << "" << false;
        // A missing record, a null one and a path that runs into a number all give the same
        // parsing failure, as the next two rows show.
        QTest::newRow("200 no user under data") << 200 << QByteArray(R"({"data":{}})") << "data.user" << P << objectMsg
                                                << false;
        QTest::newRow("200 user null") << 200 << QByteArray(R"({"data":{"user":null}})") << "data.user" << P
                                       << objectMsg << false;
        QTest::newRow("200 data a number") << 200 << QByteArray(R"({"data":7})") << "data.user" << P << objectMsg
                                           << false;
        // With an array at the top the path is not followed. The array itself is taken as the
        // record and refused because it is not an object.
        QTest::newRow("200 array body, path ignored") << 200 << QByteArray("[{}]") << "data.user" << P << objectMsg
                                                      << false;
    }
    void singleResponse()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, path);
        QFETCH(FailureKind, kind);
        QFETCH(QString, message);
        QFETCH(bool, signsOut);
        RemoteFixture f;
        f.registerSession();
        // A known token makes both outcomes visible: gone after a sign-out, unchanged otherwise.
        f.hive->setToken(QStringLiteral("tok"));
        f.server.on("POST", "/api/logout", FakeReply::json(200, "{}"));
        // Starts away from the login route, so that a sign-out shows as a change of route.
        Navigator::instance().goTo(RouteNames::nav);

        // An empty path column becomes nullopt, which makes the whole body the record.
        const Result<UserModel> result = ApiResponseHandler::handleSingleResponse<UserModel>(
            response(status, body), &UserModel::fromJson,
            path.isEmpty() ? std::nullopt : std::optional<QString>(path));

        // An empty message is the mark of success; the kind column is then ignored.
        if (message.isEmpty()) {
            QVERIFY(result.isSuccess());
            QCOMPARE(result.value().fullName, QStringLiteral("سارة"));
        } else {
            QVERIFY(result.isFailure());
            QCOMPARE(result.failure().kind, kind);
            QCOMPARE(result.failure().message, message);
        }
        if (signsOut) {
            // Route and token have changed by the time the decoder returns, while the logout
            // request may still be on its way and is waited for.
            QCOMPARE(Navigator::instance().currentRoute(), RouteNames::login);
            QCOMPARE(f.hive->getToken(), std::nullopt);
            QVERIFY(f.server.waitForRequests(1));
            QCOMPARE(f.server.requests().at(0).path, QByteArray("/api/logout"));
            // The request still carries the old token although the stored one is already gone, so
            // the token has to be taken before it is cleared.
            QCOMPARE(f.server.requests().at(0).header("Authorization"), QByteArray("Bearer tok"));
        } else {
            QCOMPARE(Navigator::instance().currentRoute(), RouteNames::nav);
            QCOMPARE(f.hive->getToken(), QStringLiteral("tok"));
            // Gives an unwanted logout request time to arrive before its absence is checked.
            QTest::qWait(50);
            QVERIFY(f.server.requests().isEmpty());
        }
    }

    void listResponse_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("count"); // -1: a failure
        QTest::addColumn<FailureKind>("kind");
        QTest::addColumn<QString>("message");
        const auto V = FailureKind::Validation, S = FailureKind::Server, U = FailureKind::Unknown,
                   P = FailureKind::Parsing;
        QTest::newRow("empty list") << 200 << QByteArray(R"({"data":[]})") << "data" << 0 << U << "";
        // The path goes through two objects; elements without any fields still decode to users, so
        // both are counted.
        QTest::newRow("nested list") << 200 << QByteArray(R"({"data":{"notifications":[{},{"id":2}]}})")
                                     << "data.notifications" << 2 << U << "";
        // Unlike a single record, a list may be the whole body. The path is ignored and the array
        // is used as it stands.
        QTest::newRow("array body, path ignored") << 200 << QByteArray(R"([{"id":1}])") << "data" << 1 << U << "";
        // An object in the list's place and a missing list fail alike; neither is read as an empty
        // list.
        QTest::newRow("object where a list belongs") << 200 << QByteArray(R"({"data":{}})") << "data" << -1 << P
                                                     << FailureMessages::expectedList;
        QTest::newRow("missing list") << 200 << QByteArray(R"({})") << "data" << -1 << P << FailureMessages::expectedList;
        // The same answer that signs out for a single record is a plain validation failure for a
        // list.
        QTest::newRow("401 Unauthenticated: no sign-out") << 401 << QByteArray(R"({"message":"Unauthenticated."})")
                                                          << "data" << -1 << V << "Unauthenticated.";
        QTest::newRow("500 error") << 500 << QByteArray(R"({"error":"x"})") << "data" << -1 << S << "x";
        QTest::newRow("302 empty object") << 302 << QByteArray("{}") << "data" << -1 << U << "An unknown error occurred";
    }
    void listResponse()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, path);
        QFETCH(int, count);
        QFETCH(FailureKind, kind);
        QFETCH(QString, message);
        RemoteFixture f;
        f.registerSession();
        f.hive->setToken(QStringLiteral("tok"));
        const auto result
            = ApiResponseHandler::handleListResponse<UserModel>(response(status, body), &UserModel::fromJson, path);
        if (count >= 0) {
            QVERIFY(result.isSuccess());
            QCOMPARE(result.value().size(), count);
        } else {
            QVERIFY(result.isFailure());
            QCOMPARE(result.failure().kind, kind);
            QCOMPARE(result.failure().message, message);
        }
        // Checked in every row, so no list answer may touch the session, "Unauthenticated"
        // included.
        QCOMPARE(f.hive->getToken(), QStringLiteral("tok"));
    }

    // Errors of decoding are raised for the data source's guard.
    void decodingErrorsAreRaised_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("list");
        // The body is parsed before the status is turned into a failure, so even an error status
        // raises when its body is not JSON.
        QTest::newRow("HTML error page") << 502 << QByteArray("<html>Bad Gateway</html>") << false;
        QTest::newRow("empty body") << 200 << QByteArray() << true;
        // A number given as text is not converted: id "3" raises, where id 3 would decode.
        QTest::newRow("field of the wrong type") << 200 << QByteArray(R"({"data":{"user":{"id":"3"}}})") << false;
        // One bad element fails the whole list; it is not skipped.
        QTest::newRow("list element not an object") << 200 << QByteArray(R"({"data":[{},3]})") << true;
    }
    void decodingErrorsAreRaised()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, list);
        try {
            if (list)
                ApiResponseHandler::handleListResponse<UserModel>(response(status, body), &UserModel::fromJson,
                                                                  QStringLiteral("data"));
            else
                ApiResponseHandler::handleSingleResponse<UserModel>(response(status, body), &UserModel::fromJson,
                                                                    QStringLiteral("data.user"));
            // Reached only when the call returned normally, with a record or with a failure; both
            // are wrong for these rows.
            QFAIL("no error raised");
        } catch (const std::exception &e) {
            // The text must not be empty, because the data source's guard passes it on as the
            // message of the failure.
            QVERIFY(qstrlen(e.what()) > 0);
        }
    }

    // Valid answers nest deeper than Boost's default of 32 levels; only
    // absurd depths are refused, as not JSON.
    void deepAnswers_data()
    {
        QTest::addColumn<int>("depth"); // of the ignored field inside the user
        QTest::addColumn<bool>("accepted");
        QTest::newRow("40 levels") << 40 << true;
        // Three objects surround the field, so this body nests 993 levels deep in all.
        QTest::newRow("990 levels") << 990 << true;
        QTest::newRow("5000 levels") << 5000 << false;
    }
    void deepAnswers()
    {
        QFETCH(int, depth);
        QFETCH(bool, accepted);
        // For a depth of 2 this gives {"data":{"user":{"id":3,"extra":[[]]}}}: as many closing
        // brackets as opening ones, then the three objects closed.
        const QByteArray body = R"({"data":{"user":{"id":3,"extra":)" + QByteArray(depth, '[') + QByteArray(depth, ']')
            + "}}}";
        try {
            const auto result = ApiResponseHandler::handleSingleResponse<UserModel>(
                response(200, body), &UserModel::fromJson, QStringLiteral("data.user"));
            // Getting here means nothing was raised, which is right only for the accepted depths;
            // the handler below checks the reverse.
            QVERIFY(accepted);
            QVERIFY(!result.isFailure());
            QVERIFY(result.value().id == 3);
        } catch (const std::exception &e) {
            QVERIFY2(!accepted, e.what());
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("not valid JSON")), e.what());
        }
    }

    void nestedValue_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("found"); // serialized; empty: nothing
        QTest::newRow("two levels") << QByteArray(R"({"data":{"user":{"id":1}}})") << "data.user"
                                    << QByteArray(R"({"id":1})");
        // A path that meets something other than an object before its end finds nothing, and
        // raises no error.
        QTest::newRow("through a number") << QByteArray(R"({"data":5})") << "data.user" << QByteArray();
        QTest::newRow("missing") << QByteArray(R"({"data":{}})") << "data.user" << QByteArray();
        // Finding null differs from finding nothing: the value is there and serializes as "null".
        QTest::newRow("null is a value") << QByteArray(R"({"data":{"user":null}})") << "data.user"
                                         << QByteArray("null");
        // The path ".a" splits into an empty part and "a", and the empty part is looked up as a
        // key like any other.
        QTest::newRow("empty part is the empty key") << QByteArray(R"({"":{"a":1}})") << ".a" << QByteArray("1");
        // A part such as "0" is not taken as an index, so the walk ends at the array.
        QTest::newRow("arrays are not walked") << QByteArray(R"({"a":[{"b":1}]})") << "a.0" << QByteArray();
    }
    void nestedValue()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, path);
        QFETCH(QByteArray, found);
        const boost::json::value value = boost::json::parse(json.toStdString());
        const boost::json::value *at = ApiResponseHandler::_getNestedJsonValue(value, path);
        // A null pointer means that nothing was found and becomes an empty array. JSON text is
        // never empty, so the two cannot be confused.
        QCOMPARE(at ? QByteArray::fromStdString(boost::json::serialize(*at)) : QByteArray(), found);
    }

    // The common data-source shape against the fake server.
    void datasourceShape_data()
    {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<FailureKind>("kind");
        QTest::addColumn<QString>("messageStart"); // empty: success
        QTest::addColumn<int>("requests");
        const QStringList online{QStringLiteral("wifi")};
        const FakeReply user = FakeReply::json(200, QByteArray(R"({"data":{"user":)") + kUser + "}}");
        QTest::newRow("online, user") << online << user << FailureKind::Unknown << "" << 1;
        QTest::newRow("offline: no request") << QStringList{"none"} << user << FailureKind::Network << Localization::instance().tr(QStringLiteral("noInternet")) << 0;
        // A single "none" in the list counts as offline, whatever else is reported beside it.
        QTest::newRow("none beside wifi: offline") << QStringList{"wifi", "none"} << user << FailureKind::Network
                                                   << Localization::instance().tr(QStringLiteral("noInternet")) << 0;
        // Errors raised while decoding end up as failures of the default caught kind, Unknown,
        // with the error's text as the message. The request itself did go out.
        QTest::newRow("not JSON") << online << FakeReply::json(200, "<html></html>") << FailureKind::Unknown
                                  << "The server's answer (status 200) is not valid JSON" << 1;
        // The decoder's message names the type and the field, and the guard keeps that text.
        QTest::newRow("record fails to decode")
            << online << FakeReply::json(200, R"({"data":{"user":{"full_name":5}}})") << FailureKind::Unknown
            << "UserModel.full_name: expected text, got number" << 1;
        // A failure returned by the decoder is passed on unchanged, so it stays Server and does
        // not become the caught kind.
        QTest::newRow("server failure passes through")
            << online << FakeReply::json(500, R"({"message":"down"})") << FailureKind::Server << "down" << 1;
    }
    void datasourceShape()
    {
        QFETCH(QStringList, kinds);
        QFETCH(FakeReply, reply);
        QFETCH(FailureKind, kind);
        QFETCH(QString, messageStart);
        QFETCH(int, requests);
        RemoteFixture f;
        f.registerStore();
        f.connectivity.kinds = kinds;
        f.server.setDefaultReply(reply);
        ProbeDatasource source(&f.connectivity);
        const auto outcome = finish(source.user());
        // The task must finish with a result in every row; an error escaping the guard would leave
        // none.
        QVERIFY(outcome.value);
        if (messageStart.isEmpty()) {
            QVERIFY(outcome.value->isSuccess());
            QCOMPARE(outcome.value->value().id, 3);
        } else {
            QVERIFY(outcome.value->isFailure());
            QCOMPARE(outcome.value->failure().kind, kind);
            // Only the start is compared, so a message may go on with further detail.
            QVERIFY2(outcome.value->failure().message.startsWith(messageStart),
                     qPrintable(outcome.value->failure().message));
        }
        // The offline rows expect 0: connectivity is checked before anything is sent, even though
        // a good reply stands ready.
        QCOMPARE(f.server.requests().size(), requests);
    }

    void datasourceCatchAll()
    {
        RemoteFixture f(500);
        f.registerStore();
        f.server.on("GET", "/api/instructors", FakeReply::json(200, R"({"data":[{"id":1},{"id":2}]})"));
        ProbeDatasource source(&f.connectivity);

        // A list, and the query on the wire.
        const auto list = finish(source.users());
        QVERIFY(list.value && list.value->isSuccess());
        QCOMPARE(list.value->value().size(), 2);
        // value(0) gives an empty record when no request came in, so a missing request fails the
        // comparison instead of reading past the end of the list.
        QCOMPARE(f.server.requestsTo("/api/instructors").value(0).query, QByteArray("page=1"));

        // A connectivity facility that cannot answer does not block the call.
        f.connectivity.failCheck = true;
        // The reply is registered while the connectivity check already fails; the POST must go out
        // all the same and decode the user.
        f.server.on("POST", "/api/login", FakeReply::json(200, QByteArray(R"({"data":{"user":)") + kUser + "}}"));
        const auto posted = finish(source.send());
        QVERIFY(posted.value && posted.value->isSuccess());

        // No response at all: the error's text, as the data source's kind.
        f.server.stop();
        // Auth is given here so that the failure's kind can be told from the default Unknown.
        const auto failed = finish(source.user(FailureKind::Auth));
        QVERIFY(failed.value && failed.value->isFailure());
        QCOMPARE(failed.value->failure().kind, FailureKind::Auth);
        // The transport's own error text becomes the whole message, with nothing added around it.
        QCOMPARE(failed.value->failure().message, QStringLiteral("Connection refused"));
    }

    void failurePrintsItsMessage()
    {
        // The printed form carries the message but not the kind of failure.
        QCOMPARE(ServerFailure(QStringLiteral("x")).toString(), QStringLiteral("Failure(message: x)"));
    }
};

// The .moc include must follow the test class, whose Q_OBJECT stands in this .cpp file.
LUMORA_TEST_MAIN(TestResponse)
#include "tst_response.moc"

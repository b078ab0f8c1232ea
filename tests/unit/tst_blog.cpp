// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The blog's behaviour without a window: reply separation, the list's paging
// on the wire, the writes (comment, reply, report) and what the cards read.

#include "core/app_config.h"
#include "core/routes/desktop_router.h"
#include "core/localization.h"
#include "core/network/connection_status.h"
#include "core/service_registry.h"
#include "core/services/api_response_handler.h"
#include "core/services/hive_services.h"
#include "core/services/response_cache.h"
#include "core/services/rest_api_service.h"
#include "desktop/features/blog/blog_details_state.h"
#include "desktop/features/blog/comment_sheet_state.h"
#include "desktop/features/home/shell_actions.h"
#include "features/blogs/blog_comment_process.h"
#include "features/blogs/blog_remote_datasource.h"
#include "features/blogs/blog_views.h"
#include "features/blogs/blogs_controller.h"
#include "tests/support/await.h"
#include "tests/support/log_capture.h"
#include "tests/support/remote_fixture.h"
#include "tests/support/test_main.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace lumora;
using namespace lumora::test;
namespace json = boost::json;

namespace {

// The text must hold a JSON object. The tests write only the fields they care about, and a field
// left out stays absent in the model.
BlogModel article(const char *text)
{
    return BlogModel::fromJson(json::parse(text).as_object());
}

// Absent comments give an empty list, and a comment without an id gives -1, so a record that lost
// its id still shows up in a comparison instead of vanishing from it.
QList<qint64> commentIds(const BlogModel &b)
{
    QList<qint64> ids;
    for (const Comments &c : b.comments.value_or(QList<Comments>()))
        ids << c.id.value_or(-1);
    return ids;
}

// A page of `count` articles numbered from `first`.
QByteArray page(int first, int count)
{
    json::array data;
    // The number serves as both id and title, so a row shows which request it came from: page(11,
    // 10) holds ids 11 to 20, titled "Article 11" to "Article 20".
    for (int i = first; i < first + count; ++i)
        data.push_back(json::object{{"id", i}, {"title", "Article " + std::to_string(i)}});
    return QByteArray::fromStdString(json::serialize(json::object{{"success", true}, {"data", data}}));
}

QUrlQuery queryOf(const RecordedRequest &r)
{
    return QUrlQuery(QString::fromUtf8(r.query));
}

// Parsing the body lets a test compare it after serializing it again. Spacing in the request then
// does not matter, while the order of the keys still does.
json::value requestJson(const RecordedRequest &r)
{
    return json::parse(r.body.toStdString());
}

// A failure (its kind and message) or "success", to compare and print.
QString outcomeOf(const std::optional<Failure> &failure)
{
    // The kind goes in as a number before the message, so two failures with the same text but
    // different kinds compare unequal. "success" has no number and cannot match a failure.
    return failure ? QString::number(int(failure->kind)) + QLatin1Char(' ') + failure->toString()
                   : QStringLiteral("success");
}
// Reduces a result to its failure and drops the value. Two successes compare equal whatever they
// hold, so a test that cares about the value has to check it separately.
template<class T> QString outcomeOf(const Result<T> &result)
{
    return outcomeOf(result.isFailure() ? std::optional(result.failure()) : std::nullopt);
}

} // namespace

// The tests on the wire share a pattern: a RemoteFixture whose server gets its replies first, then
// the objects that send requests, then QTRY checks that run the event loop until the answer has
// been handled. The registry, navigator, connection status and configuration are reached as shared
// instances, not through the fixture.
class TestBlog : public QObject
{
    Q_OBJECT

    // The shell's route is current; the data source and the controller as
    // the home card registers them.
    BlogsController *registerController(RemoteFixture &f)
    {
        // The order matters. The controller starts loading without being asked, so the session and
        // the data source must be in place before it, and the server's replies must be set before
        // this method is called. The shell's route has to be current at registration because the
        // controller is closed with that route.
        f.registerSession();
        Navigator::instance().goTo(RouteNames::nav);
        auto &registry = ServiceRegistry::instance();
        registry.putIfAbsent(new BlogRemoteDatasource);
        return registry.putIfAbsent(new BlogsController);
    }

private slots:
    void replySeparation_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QList<qint64>>("ids");
        // Reply 3 under comment 1 is also listed as a comment of its own. Only that top-level copy
        // goes, leaving 1 and 2.
        QTest::newRow("reply 3 under comment 1")
            << R"({"comments":[{"id":1,"replies":[{"id":3}]},{"id":2},{"id":3,"replies":[]}]})"
            << QList<qint64>{1, 2};
        // Replies 8 and 9 match no top-level comment, so nothing is removed.
        QTest::newRow("replies without a twin")
            << R"({"comments":[{"id":1,"replies":[{"id":8},{"id":9}]},{"id":2}]})" << QList<qint64>{1, 2};
        // Both top-level entries with id 2 go, not just the first one found, so 1, 2, 4, 2 becomes
        // 1, 4.
        QTest::newRow("a reply listed twice removes every twin")
            << R"({"comments":[{"id":1,"replies":[{"id":2}]},{"id":2},{"id":4},{"id":2}]})" << QList<qint64>{1, 4};
        QTest::newRow("empty comments") << R"({"comments":[]})" << QList<qint64>{};
    }
    void replySeparation()
    {
        QFETCH(QString, input);
        QFETCH(QList<qint64>, ids);
        const BlogModel given = article(input.toUtf8().constData());
        const BlogModel separated = blogCommentProcess(given);
        QCOMPARE(commentIds(separated), ids);
        // The reply is still under its comment; the given article is untouched.
        QCOMPARE(commentIds(given).size(), given.comments->size());
        // The guard keeps first() off an empty list. In the rows that have replies they sit under
        // the first comment, which survives separation, so first can be compared with first.
        if (!ids.isEmpty() && separated.comments->first().replies)
            QCOMPARE(separated.comments->first().replies->size(), given.comments->first().replies->size());
    }

    void replySeparationCopiesWithoutBadgesOrComments()
    {
        // Badges are dropped even when there are no comments to separate, and absent comments stay
        // absent instead of turning into an empty list.
        const BlogModel given = article(R"({"id":5,"title":"t","badges":[{"id":1}]})");
        const BlogModel separated = blogCommentProcess(given);
        QVERIFY(!separated.comments);
        QVERIFY(!separated.badges);
        QCOMPARE(separated.title, given.title);
    }

    // The copy is what encoding and decoding the article gives, nested
    // records and all, with the replies separated.
    void replySeparationCopiesAsTheJsonRoundTrip()
    {
        // The sample covers the cases a field-by-field copy could miss: a rate that is text for
        // the author and an object for the commenter, a nested user group, replies that are
        // filled, null and empty, and reply 3, which repeats the third comment.
        const char *rich =
            R"({"id":5,"title":"t","image":"http://x/i.png","description":"<p>d</p>","content":"<b>c</b>",)"
            R"("created_at":1700000000,"locale":"ar","comment_count":3,"category":"news",)"
            R"("badges":[{"id":1,"title":"new"}],)"
            R"("author":{"id":9,"full_name":"A","role_name":"teacher","bio":"b","offline":1,"offline_message":"m",)"
            R"("verified":true,"rate":"4.5","avatar":"http://x/a.png","meeting_status":"no","address":"s",)"
            R"("email":"a@b.c","user_group":{"id":2,"name":"g","status":"active","commission":5,"discount":1}},)"
            R"("comments":[)"
            R"({"id":1,"status":"active","comment_user_type":"user","create_at":1700000100,"comment":"one",)"
            R"("blog":{"id":5,"title":"t","created_at":1700000000,"comment_count":3,"category":"news"},)"
            R"("user":{"id":3,"full_name":"U","rate":{"avg":4}},)"
            R"("replies":[{"id":3,"comment_user_type":"user","user":{"id":4},"create_at":1700000200,"comment":"r"}]},)"
            R"({"id":2,"comment":"two","replies":null},)"
            R"({"id":3,"comment":"three","replies":[]}]})";
        const BlogModel given = article(rich);
        // toJson does not write badges, so the round trip loses them just as the separation does.
        BlogModel roundTrip = BlogModel::fromJson(given.toJson());
        // Index 2 is comment 3, the twin of the reply under comment 1. Removing it by hand turns
        // the plain round trip into the expected separated article.
        roundTrip.comments->removeAt(2);
        const BlogModel separated = blogCommentProcess(given);
        QVERIFY(!separated.badges);
        // Comparing the serialized text covers the nested records at once and also tells an absent
        // list from an empty one, since an absent list writes no key.
        QCOMPARE(QString::fromStdString(json::serialize(separated.toJson())),
                 QString::fromStdString(json::serialize(roundTrip.toJson())));
    }

    void replySeparationOnAWorker()
    {
        // The article is a temporary that is gone after this statement, so the work cannot depend
        // on the caller keeping it alive.
        auto separated = blogCommentProcessAsync(article(R"({"comments":[{"id":1,"replies":[{"id":2}]},{"id":2}]})"));
        QTRY_VERIFY(separated.isFinished());
        // The future carries an optional, which must be checked before the line below dereferences
        // it.
        QVERIFY(separated.result().has_value());
        QCOMPARE(commentIds(*separated.result()), QList<qint64>{1});
    }

    void pagingAsksTenAtATimeAfterWhatIsHeld()
    {
        RemoteFixture f;
        // The reply depends on the offset asked for: 0 gives articles 1 to 10, 10 gives 11 to 20,
        // and 20 gives the short last page 21 to 23. Other paths return nullopt, which leaves the
        // categories to the reply set below.
        f.server.setHandler([](const RecordedRequest &r) -> std::optional<FakeReply> {
            if (r.path != "/api/blogs")
                return std::nullopt;
            const int offset = queryOf(r).queryItemValue(QStringLiteral("offset")).toInt();
            return FakeReply::json(200, page(offset + 1, offset < 20 ? 10 : 3));
        });
        f.server.on("GET", "/api/blogs/categories",
                    FakeReply::json(200, R"({"success":true,"data":[{"id":1,"title":"نصائح"}]})"));
        BlogsController *controller = registerController(f);
        // No load is called here: creating the controller fetches both the first page and the
        // categories.
        QTRY_COMPARE(controller->blogs()->count(), 10);
        QTRY_COMPARE(controller->categories().size(), 1);
        QVERIFY(!controller->isLoading());

        // Far from the end: nothing; within 200 of it: the next page.
        controller->onScrolled(200);
        // A request that must not happen cannot be waited for, so the test gives a stray one 50 ms
        // to arrive before counting.
        QTest::qWait(50);
        QCOMPARE(f.server.requestsTo("/api/blogs").size(), 1);
        controller->onScrolled(199);
        // Loading must be true as soon as onScrolled returns, with no event loop turn in between.
        // That is what makes the next call, made straight after, a no-op.
        QVERIFY(controller->isLoading());
        controller->onScrolled(0); // a page is loading: no second request
        QTRY_COMPARE(controller->blogs()->count(), 20);
        controller->onScrolled(10);
        QTRY_COMPARE(controller->blogs()->count(), 23);

        const QList<RecordedRequest> requests = f.server.requestsTo("/api/blogs");
        // Five scroll positions or loads could have asked, but only three did: the first load, 199
        // and 10. The calls with 200 and with 0 during a load sent nothing.
        QCOMPARE(requests.size(), 3);
        const QStringList offsets{"0", "10", "20"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(queryOf(requests[i]).queryItemValue(QStringLiteral("offset")), offsets[i]);
            QCOMPARE(queryOf(requests[i]).queryItemValue(QStringLiteral("limit")), QStringLiteral("10"));
        }
        // Index 10 is the first row of the second page. Finding Article 11 there shows that the
        // pages join without a gap or a repeat.
        QCOMPARE(controller->blogs()->items().at(10).title, QStringLiteral("Article 11"));

        // Closed with the shell's route: the scroll is no longer listened to.
        QPointer<BlogsController> kept(controller);
        // Going to another route drops the controller from the registry at once, while the object
        // itself may be deleted later, hence the QTRY on the pointer. The raw `controller` must
        // not be used from here on.
        Navigator::instance().goTo(RouteNames::login);
        QVERIFY(!ServiceRegistry::instance().isRegistered<BlogsController>());
        QTRY_VERIFY(kept.isNull());
    }

    void failedPagesAddNothingAndShowNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The bodies that carry data hold a record that would decode, so a count of 0 comes from
        // refusing the answer and not from finding nothing in it.
        QTest::newRow("success false") << 200 << QByteArray(R"({"success":false,"data":[{"id":1}]})");
        QTest::newRow("success absent") << 200 << QByteArray(R"({"data":[{"id":1}]})");
        QTest::newRow("success as text") << 200 << QByteArray(R"({"success":"true","data":[{"id":1}]})");
        QTest::newRow("not json") << 200 << QByteArray("<html>oops</html>");
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"boom"})");
    }
    void failedPagesAddNothingAndShowNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        RemoteFixture f;
        // The capture has to exist before the controller is registered, because that already sends
        // the request whose failure must leave no toast.
        LogCapture log;
        f.server.on("GET", "/api/blogs", FakeReply::json(status, body));
        BlogsController *controller = registerController(f);
        QTRY_COMPARE(f.server.requestsTo("/api/blogs").size(), 1);
        // The request reaching the server does not mean its answer has been handled. Only the end
        // of loading makes the count and the log below final.
        QTRY_VERIFY(!controller->isLoading());
        QCOMPARE(controller->blogs()->count(), 0);
        QVERIFY(log.linesStartingWith(QStringLiteral("Toast")).isEmpty());
    }

    // Without an answer every operation fails as the other data sources do:
    // an UnknownFailure with the error's text.
    void refusedConnectionFailsWithTheErrorsText()
    {
        RemoteFixture f(300);
        f.registerSession();
        BlogRemoteDatasource datasource;
        // The server is stopped before any call, so all three operations meet a closed port and
        // none of them gets a status to read.
        f.server.stop();
        const auto page = finish(datasource.getBlog(0)).value;
        const auto categories = finish(datasource.categories()).value;
        const auto saved = finish(datasource.saveComments(1, std::nullopt, QStringLiteral("x"))).value;
        // finish yields an optional, so each one is checked for a value before the next line looks
        // inside it.
        QVERIFY(page && categories && saved);
        QVERIFY(page->isFailure() && categories->isFailure() && saved->isFailure());
        // One loop holds the page, the categories and the write to the same outcome. It goes
        // through pointers into the results above, which live until the end of the test.
        for (const Failure *failure : {&page->failure(), &categories->failure(), &saved->failure()}) {
            QCOMPARE(failure->kind, FailureKind::Unknown);
            QVERIFY(!failure->message.isEmpty());
        }
    }

    // The status first, as for every answer; then "success", which only
    // the boolean true passes. No answer of the blog signs anybody out.
    void answersReadLikeTheOthers_data()
    {
        // Each answer is decoded twice, as a page and as a write. The two failure columns differ
        // in a single row, "no data": a page needs its list, while a write is content with success
        // alone.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<Failure>>("pageFailure");
        QTest::addColumn<std::optional<Failure>>("writeFailure");
        QTest::addColumn<QString>("written"); // the success toast's text
        const std::optional<Failure> none;
        // This default text stands in when a refused answer brings no message of its own, as in
        // the rows where success is absent or is text.
        const Failure refused = ValidationFailure(FailureMessages::validation);
        QTest::newRow("accepted") << 200 << QByteArray(R"({"success":true,"message":"تم","data":[{"id":1}]})")
                                  << none << none << QStringLiteral("تم");
        // A status of 201 passes like 200, an empty list is a valid page, and a message that is
        // the number 5 is shown as the text "5".
        QTest::newRow("message not text") << 201 << QByteArray(R"({"success":true,"message":5,"data":[]})") << none
                                          << none << QStringLiteral("5");
        QTest::newRow("success false")
            << 200 << QByteArray(R"({"success":false,"message":"لا","data":[{"id":1}]})")
            << std::optional(ValidationFailure(QStringLiteral("لا"))) << std::optional(ValidationFailure(QStringLiteral("لا")))
            << QString();
        QTest::newRow("success absent") << 200 << QByteArray(R"({"data":[{"id":1}]})") << std::optional(refused)
                                        << std::optional(refused) << QString();
        QTest::newRow("success as text") << 200 << QByteArray(R"({"success":"true","data":[]})")
                                         << std::optional(refused) << std::optional(refused) << QString();
        // The answer is accepted, but there is no list to read, so the page fails as a parsing
        // error. The write succeeds with an empty text.
        QTest::newRow("no data") << 200 << QByteArray(R"({"success":true})")
                                 << std::optional(ParsingFailure(FailureMessages::expectedList)) << none << QString();
        // The body claims success, yet the 401 decides. The failure keeps the message from the
        // body and is of the validation kind.
        QTest::newRow("unauthenticated")
            << 401 << QByteArray(R"({"success":true,"message":"Unauthenticated."})")
            << std::optional(ValidationFailure(QStringLiteral("Unauthenticated.")))
            << std::optional(ValidationFailure(QStringLiteral("Unauthenticated."))) << QString();
        // Here too the status wins over the body's success, and the data list is not read.
        QTest::newRow("server error") << 500 << QByteArray(R"({"success":true,"data":[]})")
                                      << std::optional(ServerFailure(FailureMessages::server))
                                      << std::optional(ServerFailure(FailureMessages::server)) << QString();
    }
    void answersReadLikeTheOthers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(std::optional<Failure>, pageFailure);
        QFETCH(std::optional<Failure>, writeFailure);
        QFETCH(QString, written);
        bool signedOut = false;
        // The callback writes to a local variable through a reference, so it must not outlive this
        // test. The guard below removes it on every way out, including the early return of a
        // failed QCOMPARE.
        ApiResponseHandler::setSignOut([&] { signedOut = true; });
        const auto forget = qScopeGuard([] { ApiResponseHandler::setSignOut(nullptr); });
        const ApiResponse response{status, QString::fromUtf8(body), {}, {}};

        // decodePage takes the record type as a parameter. BasicModel is enough here, since the
        // rows use records with only an id.
        const auto page = BlogRemoteDatasource::decodePage<BasicModel>(response);
        QCOMPARE(outcomeOf(page), outcomeOf(pageFailure));
        const auto write = BlogRemoteDatasource::decodeWrite(response);
        QCOMPARE(outcomeOf(write), outcomeOf(writeFailure));
        // A value exists only after a success. In the failing rows `written` is just a placeholder
        // and is not compared.
        if (write.isSuccess())
            QCOMPARE(write.value(), written);
        QVERIFY(!signedOut);
    }

    // The page kept from an earlier load shows at once and stays when the
    // fresh answer fails; a failed answer is not kept in its place.
    void aKeptPageStandsWhenTheFreshOneFails()
    {
        // The steps of registerController are done by hand in this test, because the cache has to
        // be registered and filled after the session but before the controller, which loads as
        // soon as it is created.
        RemoteFixture f;
        f.registerSession();
        QCoro::waitFor(f.hive->setToken(QStringLiteral("tok")));
        // The cache gets the token through a callback into the fixture's storage. The pointer is
        // kept after registration because the test stores through it now and looks the page up at
        // the end.
        auto *cache = new ResponseCache(f.dir.filePath(QStringLiteral("cache")), [hive = f.hive] { return hive->getToken(); });
        ServiceRegistry::instance().put(cache);
        cache->bindAccount(QStringLiteral("1"));
        // This must come out as the key the first page load looks up, with offset 0 and limit 10
        // as text. With any other key the stored page would not be found and the list would stay
        // empty.
        const QString key = ResponseCache::keyOf(
            QStringLiteral("blogs"), RestApiService::encodeQuery({{QStringLiteral("offset"), QStringLiteral("0")},
                                                                  {QStringLiteral("limit"), QStringLiteral("10")}}));
        cache->store(key, ApiResponse{200, QString::fromUtf8(page(1, 3)), {}, {}});
        f.server.on("GET", "/api/blogs", FakeReply::json(500, R"({"message":"boom"})"));

        Navigator::instance().goTo(RouteNames::nav);
        ServiceRegistry::instance().put(new BlogRemoteDatasource);
        BlogsController *controller = ServiceRegistry::instance().put(new BlogsController);
        QTRY_COMPARE(f.server.requestsTo("/api/blogs").size(), 1);
        QTRY_VERIFY(!controller->isLoading());
        // The server answers only with a 500, so these three articles can only come from the
        // stored page.
        QCOMPARE(controller->blogs()->count(), 3);
        // The body under the key is still the stored one, which shows that the failed answer did
        // not replace it.
        QCOMPARE(cache->lookup(key)->body, QString::fromUtf8(page(1, 3)));
    }

    void aBadArticleEndsItsPage()
    {
        RemoteFixture f;
        // The fourth record has text for its id. Records 1 to 3 before it are kept, and 5 is
        // dropped although it would decode.
        json::array data{json::object{{"id", 1}}, json::object{{"id", 2}}, json::object{{"id", 3}},
                         json::object{{"id", "four"}}, json::object{{"id", 5}}};
        f.server.enqueue("GET", "/api/blogs",
                         FakeReply::json(200, QByteArray::fromStdString(
                                                  json::serialize(json::object{{"success", true}, {"data", data}}))));
        // Queued replies are used one per request, so this one answers the second page. Article 4
        // is kept, the text ends the page, and 9 is not reached.
        f.server.enqueue("GET", "/api/blogs",
                         FakeReply::json(200, R"({"success":true,"data":[{"id":4},"not an article",{"id":9}]})"));
        BlogsController *controller = registerController(f);
        QTRY_COMPARE(controller->blogs()->count(), 3);
        QTRY_VERIFY(!controller->isLoading());
        controller->onScrolled(0);
        QTRY_COMPARE(controller->blogs()->count(), 4);
        const auto requests = f.server.requestsTo("/api/blogs");
        // The offset counts the articles held, not the ones asked for. After a page cut to three
        // it is 3, where adding the page size would have given 10.
        QCOMPARE(queryOf(requests.last()).queryItemValue(QStringLiteral("offset")), QStringLiteral("3"));
        QCOMPARE(*controller->blogs()->items().last().id, 4);
    }

    void homeCardRegistersOnceAndReopeningLoadsNothing()
    {
        RemoteFixture f;
        f.registerSession();
        f.server.on("GET", "/api/blogs", FakeReply::json(200, page(1, 10)));
        Navigator::instance().goTo(RouteNames::nav);

        // Opening from the home card does the registration itself, so the test only prepares the
        // session, the reply and the shell's route.
        ShellActions::openBlogs();
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/BlogScreen"));
        QPointer<BlogsController> first = ServiceRegistry::instance().find<BlogsController>();
        QTRY_COMPARE(first->blogs()->count(), 10);

        // Going back leaves the blog page but not the shell, so the controller and its ten
        // articles must survive and the second opening must reuse them.
        Navigator::instance().back();
        ShellActions::openBlogs();
        QTest::qWait(50);
        QCOMPARE(ServiceRegistry::instance().find<BlogsController>(), first.data());
        QCOMPARE(first->blogs()->count(), 10);
        QCOMPARE(f.server.requestsTo("/api/blogs").size(), 1);

        // An article opens its page with the article as argument.
        ShellActions::openBlogArticle(first->blogs()->data(first->blogs()->index(2), BlogListModel::ArgumentRole));
        // Row 2 is the third article, so the page must receive id 3 as a typed BlogModel.
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/BlogDetailsScreen"));
        QCOMPARE(Navigator::instance().currentArgument().value<BlogModel>().id, std::optional<qint64>(3));
    }

    void commentsOnTheWire_data()
    {
        QTest::addColumn<CommentTarget>("target");
        QTest::addColumn<QByteArray>("body");
        // A new comment still writes reply_id, as null. The key is not left out.
        QTest::newRow("new comment") << CommentTarget::newComment(12)
                                     << QByteArray(R"({"item_id":12,"item_name":"blog","comment":"مرحبا","reply_id":null})");
        QTest::newRow("reply to 7") << CommentTarget::about(12, 7)
                                    << QByteArray(R"({"item_id":12,"item_name":"blog","comment":"مرحبا","reply_id":7})");
    }
    void commentsOnTheWire()
    {
        QFETCH(CommentTarget, target);
        QFETCH(QByteArray, body);
        RemoteFixture f;
        LogCapture log;
        f.registerSession();
        f.server.on("POST", "/api/panel/comments", FakeReply::json(200, R"({"success":true,"message":"تم النشر"})"));
        ServiceRegistry::instance().put(new BlogRemoteDatasource);

        CommentSheetState sheet;
        // The target must be set before sending, because the article id and the reply id in the
        // body come from it.
        sheet.setTarget(target);
        QSignalSpy sent(&sheet, &CommentSheetState::sent);
        // The text has spaces and a line break around it, while the expected body has none: the
        // sheet trims before it sends.
        QVERIFY(sheet.sendComment(QStringLiteral("  مرحبا \n")));
        QVERIFY(sheet.isSending());
        // A second click while sending is ignored.
        QVERIFY(!sheet.sendComment(QStringLiteral("مرحبا")));
        QTRY_COMPARE(sent.count(), 1);
        // The signal's argument is true when the server accepted the comment.
        QCOMPARE(sent.first().first().toBool(), true);
        QVERIFY(!sheet.isSending());

        const auto requests = f.server.requestsTo("/api/panel/comments");
        // A single request proves that the second click was dropped and not queued until the first
        // one finished.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(json::serialize(requestJson(requests.first())), body.toStdString());
        // The whole list is compared, so an extra toast would fail the test as well as a missing
        // one.
        QCOMPARE(log.linesStartingWith(QStringLiteral("Toast")),
                 QStringList{QStringLiteral("Toast (success): تم النشر")});
    }

    void blankTextSendsNothing()
    {
        RemoteFixture f;
        f.registerSession();
        ServiceRegistry::instance().put(new BlogRemoteDatasource);
        CommentSheetState sheet;
        // The target is complete, so the blank text alone must be the reason both calls return
        // false.
        sheet.setTarget(CommentTarget::about(12, 7));
        QVERIFY(!sheet.sendComment(QStringLiteral(" \n\t ")));
        QVERIFY(!sheet.sendReport(QStringLiteral("\n ")));
        QVERIFY(!sheet.isSending());
        QTest::qWait(50);
        QCOMPARE(f.server.requests().size(), 0);
    }

    // The sheets get their ids from the page, typed; a record without an id
    // makes a target that sends nothing: a reply to a comment without an
    // id must not go out as a new comment on the article.
    void targetsFromThePage()
    {
        RemoteFixture f;
        f.registerSession();
        ServiceRegistry::instance().put(new BlogRemoteDatasource);
        BlogDetailsState details;
        // The second comment has no id, and index 2 below lies past the end of the list. Both must
        // give a reply target without an id, not a target for a new comment.
        details.open(QVariant::fromValue(article(R"({"id":12,"comments":[{"id":5,"comment":"a"},{"comment":"b"}]})")));
        QCOMPARE(details.newComment(), CommentTarget::newComment(12));
        QCOMPARE(details.commentAt(0), CommentTarget::about(12, 5));
        QCOMPARE(details.commentAt(1), CommentTarget::about(12, std::nullopt));
        QCOMPARE(details.commentAt(2), CommentTarget::about(12, std::nullopt));
        // The target remembers that it is a reply even when the reply id is absent. Without that,
        // null as reply_id would read as a new comment.
        QVERIFY(details.commentAt(1).isReply());

        CommentSheetState sheet;
        // Three incomplete targets: a reply without an id, a new comment without an article id,
        // and a default one. The texts are not blank, so the refusal must come from the target.
        for (const CommentTarget &target :
             {details.commentAt(1), CommentTarget::newComment(std::nullopt), CommentTarget()}) {
            sheet.setTarget(target);
            QVERIFY(!sheet.sendComment(QStringLiteral("مرحبا")));
            QVERIFY(!sheet.sendReport(QStringLiteral("مسيء")));
        }
        QVERIFY(!sheet.isSending());
        QTest::qWait(50);
        QCOMPARE(f.server.requests().size(), 0);
    }

    void refusedWritesCompleteWithoutAToast_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The rows cover refusal by status, by the success flag, and by a body that is not JSON.
        QTest::newRow("unauthenticated") << 401 << QByteArray(R"({"message":"Unauthenticated."})");
        QTest::newRow("success false") << 200 << QByteArray(R"({"success":false,"message":"لا"})");
        QTest::newRow("not json") << 502 << QByteArray("Bad gateway");
    }
    void refusedWritesCompleteWithoutAToast()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        RemoteFixture f;
        LogCapture log;
        f.registerSession();
        f.server.on("POST", "/api/panel/comments", FakeReply::json(status, body));
        ServiceRegistry::instance().put(new BlogRemoteDatasource);
        CommentSheetState sheet;
        sheet.setTarget(CommentTarget::newComment(12));
        QSignalSpy sent(&sheet, &CommentSheetState::sent);
        QVERIFY(sheet.sendComment(QStringLiteral("x")));
        // An answer that refuses still completes the sheet: `sent` comes exactly once, with false.
        // This differs from a missing connection, where the signal is not emitted.
        QTRY_COMPARE(sent.count(), 1);
        QCOMPARE(sent.first().first().toBool(), false);
        QVERIFY(log.linesStartingWith(QStringLiteral("Toast")).isEmpty());
    }

    // A comment or report written without a connection is refused with a
    // message, never lost silently: the comment sheet stays open with its
    // text (no `sent`), and once the client knows it is offline nothing
    // goes out at all.
    void writesRefusedOffline()
    {
        RemoteFixture f(300);
        LogCapture log;
        f.registerSession();
        f.server.stop();
        ServiceRegistry::instance().put(new BlogRemoteDatasource);
        CommentSheetState sheet;
        sheet.setTarget(CommentTarget::about(12, 7));
        QSignalSpy sent(&sheet, &CommentSheetState::sent);
        // The expected toast is built from the same key the sheet uses, so changing the wording or
        // the language does not break the test.
        const QString refused = QStringLiteral("Toast (error): ")
            + Localization::instance().tr(CommentSheetState::offlineNotSentKey);
        // The client does not know yet that the connection is gone, so the attempt starts and
        // returns true. The refusal comes later, when the request fails.
        QVERIFY(sheet.sendComment(QStringLiteral("x")));
        // Waits up to 10 seconds, longer than the default of QTRY_VERIFY, for the attempt to give
        // up.
        QTRY_VERIFY_WITH_TIMEOUT(!sheet.isSending(), 10000);
        QCOMPARE(sent.count(), 0);
        QCOMPARE(log.linesStartingWith(QStringLiteral("Toast")), QStringList{refused});

        // The failed attempt itself has marked the client offline. From here on a send is refused
        // in the call, with false and a toast.
        QVERIFY(ConnectionStatus::instance().offline());
        QVERIFY(!sheet.sendComment(QStringLiteral("x")));
        QVERIFY(!sheet.sendReport(QStringLiteral("spam")));
        // One toast for the failed attempt, one for the second comment and one for the report.
        QCOMPARE(log.linesStartingWith(QStringLiteral("Toast")), (QStringList{refused, refused, refused}));
        QVERIFY(!sheet.isSending());
    }

    void reportPostsTheTrimmedMessage()
    {
        RemoteFixture f;
        LogCapture log;
        f.registerSession();
        // The comment's id is in the path, so the body below holds nothing but the message.
        f.server.on("POST", "/api/panel/comments/7/report", FakeReply::json(200, R"({"success":true})"));
        ServiceRegistry::instance().put(new BlogRemoteDatasource);
        {
            CommentSheetState sheet;
            sheet.setTarget(CommentTarget::about(12, 7));
            QVERIFY(sheet.sendReport(QStringLiteral("  محتوى مسيء\n")));
        } // the sheet has closed; the request goes on
        QTRY_COMPARE(f.server.requestsTo("/api/panel/comments/7/report").size(), 1);
        QCOMPARE(json::serialize(requestJson(f.server.requestsTo("/api/panel/comments/7/report").first())),
                 std::string(R"({"message":"محتوى مسيء"})"));
        // No message in the answer: an empty success toast.
        QTRY_COMPARE(log.linesStartingWith(QStringLiteral("Toast")), QStringList{QStringLiteral("Toast (success): ")});
    }

    void badgeTitleColour_data()
    {
        QTest::addColumn<QVariant>("color");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("hex") << QVariant("#F5B841") << QColor(0xF5, 0xB8, 0x41);
        // Only the six characters after the first are read: 00ff00 gives green, and the final 80
        // is dropped.
        QTest::newRow("alpha after it ignored") << QVariant("#00ff0080") << QColor(0, 0xFF, 0);
        QTest::newRow("first character skipped, whatever it is") << QVariant("x112233") << QColor(0x11, 0x22, 0x33);
        QTest::newRow("absent") << QVariant() << QColor(Qt::white);
        QTest::newRow("too short") << QVariant("#FFF") << QColor(Qt::white);
        // Skipping the g leaves "oldenr", which is not hexadecimal, so colour names fall back to
        // white.
        QTest::newRow("a name") << QVariant("goldenrod") << QColor(Qt::white);
        // "+12345" has six characters, and a number parser that allows a sign would accept it. The
        // characters must be hexadecimal digits themselves.
        QTest::newRow("sign inside") << QVariant("#+12345") << QColor(Qt::white);
    }
    void badgeTitleColour()
    {
        QFETCH(QVariant, color);
        QFETCH(QColor, expected);
        // An invalid QVariant marks an absent colour, which is passed as nullopt and not as an
        // empty string.
        const std::optional<QString> given = color.isValid() ? std::optional<QString>(color.toString()) : std::nullopt;
        QCOMPARE(BlogViews::badgeTitleColor(given), expected);
    }

    void cardReadsTheFirstBadgeAndDefaults()
    {
        AppConfig config;
        config.badgeIconBaseUrl = QStringLiteral("http://127.0.0.1:9/store/badges/");
        // The card builds the badge's icon address from the current configuration, so it must be
        // set before card() is called. It is shared, which is why the test puts a default one back
        // at the end.
        AppConfig::setCurrent(config);
        // With only an id, the card still fills what is drawn: the count is the text "0", the
        // author's name is empty and the date is 0.
        const QVariantMap bare = BlogViews::card(article(R"({"id":1})"));
        QCOMPARE(bare.value("commentCount").toString(), QStringLiteral("0"));
        QCOMPARE(bare.value("hasBadge").toBool(), false);
        QCOMPARE(bare.value("author").toMap().value("fullName").toString(), QString());
        QCOMPARE(bare.value("createdAt").toDouble(), 0.0);

        // The raw string needs its own delimiter j, because the background value contains )" and
        // would end a plain one. The second badge is there to show that only the first is read.
        const QVariantMap badged = BlogViews::card(article(
            R"j({"comment_count":3,"badges":[{"badge":{"icon":"star.svg","title":"مميز","color":"#FF0000",)j"
            R"j("background":"rgb(1, 2, 3)"}},{"badge":{"title":"second"}}]})j"));
        QCOMPARE(badged.value("commentCount").toString(), QStringLiteral("3"));
        QCOMPARE(badged.value("hasBadge").toBool(), true);
        QCOMPARE(badged.value("badgeTitle").toString(), QStringLiteral("مميز"));
        // The badge gives just "star.svg", and the base from the configuration goes in front of
        // it.
        QCOMPARE(badged.value("badgeIcon").toString(), QStringLiteral("http://127.0.0.1:9/store/badges/star.svg"));
        QCOMPARE(badged.value("badgeColor").value<QColor>(), QColor(Qt::red));
        // The background is read from the rgb() form, while the title colour above comes from a
        // hexadecimal one.
        QCOMPARE(badged.value("badgeBackground").value<QColor>(), QColor(1, 2, 3));
        AppConfig::setCurrent(AppConfig());
    }
};

LUMORA_TEST_MAIN(TestBlog)
#include "tst_blog.moc"

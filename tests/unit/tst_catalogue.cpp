// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The catalogue: the six loads at start-up on the wire, their failures one
// by one, the query of the course lists, and the course pages' layout rules.

#include "core/localization.h"
#include "core/service_registry.h"
#include "core/services/rest_api_service.h"
#include "desktop/features/course/course_grid.h"
#include "desktop/features/course/free_courses_page.h"
#include "features/courses/purchase_course_model.h"
#include "features/shared/shared_courses_controller.h"
#include "features/shared/shared_remote_datasources.h"
#include "tests/support/await.h"
#include "tests/support/log_capture.h"
#include "tests/support/remote_fixture.h"
#include "tests/support/test_main.h"

#include <QSignalSpy>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

namespace {

// The error toasts shown while `log` was capturing.
QStringList errorToasts(const LogCapture &log)
{
    // The match is on log text, so these tests depend on each error toast being logged as one line
    // in exactly this form. A line such as "Toast (error): No access" yields "No access".
    const QString prefix = QStringLiteral("Toast (error): ");
    QStringList out;
    for (const QString &line : log.lines())
        if (line.startsWith(prefix))
            out << line.mid(prefix.size());
    // Order and repeats are kept, so callers can count toasts as well as compare their text.
    return out;
}

} // namespace

// The tests fall into two groups: plain tables for layout and query building, and runs of the
// controller against the fixture's server. In the second group the session, connectivity and
// replies are set before the event loop runs, because the controller starts its loads by itself
// once it does.
class TestCatalogue : public QObject
{
    Q_OBJECT
private slots:
    // One or two courses get one or two columns whatever the window width. Other counts follow the
    // width alone: four columns above 1400, three at 1400 or less, so three courses at 1401 leave
    // one column unfilled.
    void gridColumns_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qreal>("windowWidth");
        QTest::addColumn<int>("columns");
        QTest::newRow("one course, wide window") << 1 << 1920.0 << 1;
        QTest::newRow("two courses, wide window") << 2 << 1920.0 << 2;
        QTest::newRow("two courses, narrow window") << 2 << 950.0 << 2;
        QTest::newRow("three courses at 1401") << 3 << 1401.0 << 4;
        QTest::newRow("three courses at 1400") << 3 << 1400.0 << 3;
        // The width must be compared as a real number. Cut down to an integer, 1400.5 would become
        // 1400 and give 3 columns instead of 4.
        QTest::newRow("many courses at 1400.5") << 12 << 1400.5 << 4;
        // A count of zero takes the width rule like a long list does, so the answer is 4 and not
        // 0.
        QTest::newRow("no course") << 0 << 1920.0 << 4;
    }
    void gridColumns()
    {
        QFETCH(int, count);
        QFETCH(qreal, windowWidth);
        QFETCH(int, columns);
        QCOMPARE(CourseGrid::columns(count, windowWidth), columns);
    }

    // Image height and card spacing switch at the same width, and the limit itself belongs to the
    // smaller layout: 1200 gives 560 and 24, 1201 gives 800 and 48.
    void entryCards_data()
    {
        QTest::addColumn<qreal>("contentWidth");
        QTest::addColumn<qreal>("imageHeight");
        QTest::addColumn<qreal>("spacing");
        QTest::newRow("1200 is not wide") << 1200.0 << 560.0 << 24.0;
        QTest::newRow("1201 is wide") << 1201.0 << 800.0 << 48.0;
        QTest::newRow("narrowest window") << 600.0 << 560.0 << 24.0;
    }
    void entryCards()
    {
        QFETCH(qreal, contentWidth);
        QFETCH(qreal, imageHeight);
        QFETCH(qreal, spacing);
        QCOMPARE(CourseGrid::catalogueImageHeight(contentWidth), imageHeight);
        QCOMPARE(CourseGrid::catalogueCardSpacing(contentWidth), spacing);
    }

    // ---- the catalogue against a fake server ----

    void startUpSendsTheSixRequests()
    {
        RemoteFixture f;
        f.registerSession();
        // An empty but valid list answers every load, so isLoading() can fall back to false
        // without a failure playing any part.
        f.server.setDefaultReply(FakeReply::json(200, R"({"success":true,"data":[]})"));
        auto *catalogue = ServiceRegistry::instance().put(new SharedCoursesController);
        // This check must come before anything that runs the event loop. The QTRY_VERIFY after it
        // spins the loop, and that is what lets the loads begin.
        QVERIFY(!catalogue->isLoading()); // the loads wait for the first frame
        QTRY_VERIFY(catalogue->isLoading());
        QVERIFY(f.server.waitForRequests(6));
        QTRY_VERIFY(!catalogue->isLoading());

        // Keyed by the whole target, query included, because four of the six requests share the
        // path /api/courses. A repeated request would collapse into one entry here.
        QHash<QByteArray, QByteArray> targets;
        for (const RecordedRequest &r : f.server.requests()) {
            QCOMPARE(r.method, QByteArray("GET"));
            targets.insert(r.target, r.path);
        }
        // Six requests in all, together with six different expected targets found below, proves
        // that each was sent exactly once. The order of sending is left open.
        QCOMPARE(f.server.requests().size(), 6);
        // Targets are compared byte for byte, including the spelling "pakages" and the order of
        // the query keys, so they must change together with the requests the client sends.
        const QList<QByteArray> expected{
            "/api/pakages",
            "/api/featured-courses",
            "/api/courses?offset=0&limit=10&free=1",
            "/api/courses?offset=0&limit=10&sort=newest",
            "/api/courses?offset=0&limit=10&sort=best_rates",
            "/api/courses?offset=0&limit=10&sort=bestsellers",
        };
        for (const QByteArray &target : expected)
            QVERIFY2(targets.contains(target), target.constData());
    }

    void offlineStartUpGivesSixToastsAndEmptyLists()
    {
        RemoteFixture f;
        LogCapture log;
        f.registerSession();
        // Must be set before the loads run. With "none" reported, each load gives up before it
        // reaches the network, which is why the server's request list is still empty at the end.
        f.connectivity.kinds = {QStringLiteral("none")};
        auto *catalogue = ServiceRegistry::instance().put(new SharedCoursesController);
        // Connecting after put() is early enough because the loads only start once the event loop
        // runs, and that first happens in wait().
        QSignalSpy finished(catalogue, &SharedCoursesController::loadsFinished);
        QVERIFY(finished.wait());
        QVERIFY(!catalogue->isLoading());
        // QStringList(6, text) is a list of six equal strings, so there has to be one toast per
        // load; merging equal messages into one would fail here.
        QCOMPARE(errorToasts(log), QStringList(6, Localization::instance().tr(QStringLiteral("noInternet"))));
        QVERIFY(f.server.requests().isEmpty());
        QVERIFY(catalogue->freeCourses().isEmpty());
        QVERIFY(catalogue->bestSellerCourses().isEmpty());
        QVERIFY(catalogue->bestRatedCourses().isEmpty());
        QVERIFY(catalogue->newestCourses().isEmpty());
        QVERIFY(catalogue->featuredCourses().isEmpty());
        QVERIFY(catalogue->packages().isEmpty());
    }

    void eachListFailsOnItsOwn()
    {
        RemoteFixture f;
        LogCapture log;
        f.registerSession();
        // Packages and featured courses are told apart by path, the course lists by query. The
        // best_rates and bestsellers requests match none of the conditions and get the last reply.
        f.server.setHandler([](const RecordedRequest &r) -> std::optional<FakeReply> {
            if (r.path == "/api/pakages")
                return FakeReply::json(200, R"({"data":[{"id":1,"name":"P","price":10}]})");
            if (r.path == "/api/featured-courses")
                return FakeReply::json(200, R"({"data":[{"id":2,"title":"F"}]})");
            if (r.query.contains("free=1"))
                return FakeReply::json(500, R"({"message":"free courses are down"})");
            // The status is 200, but the id is text where a number is needed, so this load fails
            // while decoding and not in transport.
            if (r.query.contains("sort=newest"))
                return FakeReply::json(200, R"({"data":[{"id":"x"}]})"); // undecodable
            return FakeReply::json(200, R"({"data":[{"id":3,"title":"C"}]})");
        });
        auto *catalogue = ServiceRegistry::instance().put(new SharedCoursesController);
        QSignalSpy finished(catalogue, &SharedCoursesController::loadsFinished);
        QVERIFY(finished.wait());
        // One toast for the 500 on the free courses and one for the newest list that doesn't
        // decode. The other four loads keep their results.
        QCOMPARE(errorToasts(log).size(), 2);
        QCOMPARE(catalogue->packages().size(), 1);
        QCOMPARE(catalogue->packages().first().name, QStringLiteral("P"));
        QCOMPARE(catalogue->featuredCourses().first().title, QStringLiteral("F"));
        QCOMPARE(catalogue->bestSellerCourses().first().id, 3);
        QCOMPARE(catalogue->bestRatedCourses().size(), 1);
        QVERIFY(catalogue->freeCourses().isEmpty());
        QVERIFY(catalogue->newestCourses().isEmpty());
    }

    void classesQuery_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("flags");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QVariantList>("filters");
        QTest::addColumn<QByteArray>("query");
        QTest::newRow("defaults") << 0 << false << QString() << QVariantList() << QByteArray("offset=0&limit=10");
        // The flags column drives five options at once. A set flag is sent as 1 and an unset one
        // is left out, as the first row shows. Filters become indexed keys with encoded brackets:
        // entry 0, "a b", turns into filter_option%5B0%5D=a+b.
        QTest::newRow("every flag, sort and filters")
            << 20 << true << QStringLiteral("newest") << QVariantList{QStringLiteral("a b"), 7}
            << QByteArray("offset=20&limit=10&upcoming=1&free=1&discount=1&downloadable=1&reward=1&sort=newest"
                          "&filter_option%5B0%5D=a+b&filter_option%5B1%5D=7");
        QTest::newRow("empty filter list") << 0 << false << QString() << QVariantList() << QByteArray("offset=0&limit=10");
    }
    void classesQuery()
    {
        QFETCH(int, offset);
        QFETCH(bool, flags);
        QFETCH(QString, sort);
        QFETCH(QVariantList, filters);
        QFETCH(QByteArray, query);
        SharedRemoteDatasources::ClassesOptions o;
        // No limit is set here, so the limit=10 in the expected queries is the default.
        o.offset = offset;
        o.upcoming = o.free = o.discount = o.downloadable = o.reward = flags;
        // An empty sort column means "no sort chosen": the option keeps its default and no sort
        // key appears in the query.
        if (!sort.isEmpty())
            o.sort = sort;
        o.filterOption = filters;
        QCOMPARE(RestApiService::encodeQuery(SharedRemoteDatasources::classesQuery(o)), query);
    }

    void bundlesComeFromTheirOwnPath()
    {
        RemoteFixture f;
        f.registerSession();
        // Bundles differ from courses in shape as well as path: the list sits under data.bundles
        // instead of directly in data.
        f.server.on("GET", "/api/bundles", FakeReply::json(200, R"({"data":{"bundles":[{"id":4,"title":"B"}]}})"));
        SharedRemoteDatasources::ClassesOptions o;
        o.bundle = true;
        const auto outcome = finish(ServiceRegistry::instance().find<SharedRemoteDatasources>()->fetchClasses(o));
        // There are two layers to check: whether the call produced a value at all, then whether
        // that value is a success. The first must be tested before the second is read.
        QVERIFY(outcome.value && outcome.value->isSuccess());
        QCOMPARE(outcome.value->value().first().title, QStringLiteral("B"));
    }

    void freeCoursesBecomePurchases()
    {
        RemoteFixture f;
        f.registerSession();
        f.server.setDefaultReply(FakeReply::json(200, R"({"data":[]})"));
        // This one reply serves all four course lists, while packages and featured courses fall to
        // the default above. The three courses cover a discounted price of zero, a fractional one
        // and a missing one.
        f.server.on("GET", "/api/courses",
                    FakeReply::json(200, R"({"data":[
                        {"id":1,"title":"Zero","price_with_discount":0,"price_string":"Free","tax":0,"type":"webinar"},
                        {"id":2,"title":"Half","price_with_discount":12.5,"discount_amount":3,"created_at":1700000000},
                        {"id":3,"title":"None","expired":true}]})"));
        auto *catalogue = ServiceRegistry::instance().put(new SharedCoursesController);
        QSignalSpy finished(catalogue, &SharedCoursesController::loadsFinished);
        QVERIFY(finished.wait());

        // Built only after the loads have finished, and never opened: the page fills its purchases
        // from the controller's list on construction.
        FreeCoursesPage page;
        const QList<PurchaseCourseModel> &p = page.purchases()->items();
        QCOMPARE(p.size(), 3);
        // Zero is a price and must stay "0"; only the course without the key ends up with no
        // amount. Fractions keep their digits, so 12.5 becomes "12.5".
        QCOMPARE(p[0].totalAmount, std::optional<QString>(QStringLiteral("0")));
        QCOMPARE(p[1].totalAmount, std::optional<QString>(QStringLiteral("12.5")));
        QCOMPARE(p[2].totalAmount, std::nullopt);
        QCOMPARE(p[0].id, 1);
        // The course id is used twice, as the purchase's own id and as its webinarId, while
        // bundleId stays unset.
        QCOMPARE(p[0].webinarId, 1);
        // The amount is the server's price_string taken as it is, so it can be a word and not a
        // number.
        QCOMPARE(p[0].amount, std::optional<QString>(QStringLiteral("Free")));
        QCOMPARE(p[0].tax, std::optional<QString>(QStringLiteral("0")));
        QCOMPARE(p[1].discount, std::optional<QString>(QStringLiteral("3")));
        QCOMPARE(p[1].createdAt, 1700000000);
        QCOMPARE(p[2].expired, true);
        QCOMPARE(p[1].webinar->title, QStringLiteral("Half"));
        QCOMPARE(p[1].bundleId, std::nullopt);
    }

    void freeCoursesPageRetriesOnlyWhenEmpty()
    {
        RemoteFixture f;
        f.registerSession();
        f.connectivity.kinds = {QStringLiteral("none")};
        auto *catalogue = ServiceRegistry::instance().put(new SharedCoursesController);
        QSignalSpy finished(catalogue, &SharedCoursesController::loadsFinished);
        QVERIFY(finished.wait());
        QVERIFY(catalogue->freeCourses().isEmpty());

        f.connectivity.kinds = {QStringLiteral("wifi")};
        f.server.on("GET", "/api/courses", FakeReply::json(200, R"({"data":[{"id":1,"title":"A"}]})"));
        FreeCoursesPage page;
        // The spy must exist before open(), which is what starts the reload.
        QSignalSpy changed(catalogue, &SharedCoursesController::freeCoursesChanged);
        page.open();
        QVERIFY(changed.wait());
        QCOMPARE(page.purchases()->count(), 1);
        FreeCoursesPage again;
        again.open();
        // Gives a wrongly repeated request time to arrive; without the pause the count below could
        // pass too early.
        QTest::qWait(50);
        // The offline start sent nothing, the first open() sent one request and the second none,
        // because the list was filled by then. The retry fetches the free courses alone, not all
        // six lists.
        QCOMPARE(f.server.requests().size(), 1);
        QCOMPARE(f.server.requests().first().query, QByteArray("offset=0&limit=10&free=1"));
    }
};

LUMORA_TEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"

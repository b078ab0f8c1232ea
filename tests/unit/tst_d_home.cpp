// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The purchased courses and notifications of DHomeController: the start-up
// order, the unread-first sort, marking read with its rollback, failures
// that keep the lists, the clock text, and the two list models.

#include "core/localization.h"
#include "tests/support/test_main.h"
#include "tests/unit/tst_auth_fixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace lumora;
using namespace lumora::test;

namespace {

// {"data":{"notifications":[...]}} with one entry per (id, status); a null
// status leaves the key out.
QByteArray notificationsAnswer(const QList<std::pair<int, const char *>> &entries)
{
    // An empty entry list still yields a "notifications" key with an empty array, so tests can ask
    // for an empty answer that has the usual shape.
    boost::json::array list;
    for (const auto &entry : entries) {
        boost::json::object n;
        n["id"] = entry.first;
        // The title is built from the id, so entry 7 is titled "n7".
        n["title"] = "n" + std::to_string(entry.first);
        n["message"] = "<p>hi</p>";
        n["type"] = "single";
        if (entry.second)
            n["status"] = entry.second;
        // The time is the same in every entry, so it cannot separate two notifications when a test
        // compares the order of the list.
        n["created_at"] = 0;
        list.push_back(std::move(n));
    }
    boost::json::object data;
    data["notifications"] = std::move(list);
    boost::json::object answer;
    answer["data"] = std::move(data);
    return QByteArray::fromStdString(boost::json::serialize(answer));
}

// Three shapes of purchase in a fixed order: a full course with a whole-number duration, one with
// a fractional duration and no image, and one with no course at all. Tests rely on both the row
// positions and the count of three.
const QByteArray kPurchases = R"({"data":{"purchases":[
    {"id":1,"webinar":{"id":10,"title":"أساسيات البرمجة","image":"http:\/\/127.0.0.1\/a.png","duration":3600}},
    {"id":2,"webinar":{"id":11,"title":"Second","duration":90.5}},
    {"id":3}]}})";

// Returns the ids in the order the model holds them, so comparing the result checks the sorting as
// well as the contents. A notification without an id shows up as -1 instead of being skipped,
// which keeps positions aligned with rows.
QList<qint64> ids(const NotificationsListModel *model)
{
    QList<qint64> out;
    for (const auto &n : model->items())
        out << n.id.value_or(-1);
    return out;
}

// Returns one status per row, in row order. A missing status becomes "-", which keeps it distinct
// from "read" and "unread" in comparisons.
QStringList statuses(const NotificationsListModel *model)
{
    QStringList out;
    for (const auto &n : model->items())
        out << n.status.value_or(QStringLiteral("-"));
    return out;
}

// A fixture whose start-up loads answer `purchases` and `notifications`.
struct HomeFixture : SigninFixture {
    // The base fixture is complete before these replies are set, so they have to be in place
    // before the event loop runs and the start-up requests are answered. That is why tests call
    // homeSettled() after construction and before they look at the lists.
    HomeFixture(const QByteArray &purchases, const QByteArray &notifications) : SigninFixture(0, true)
    {
        server.on("GET", "/api/panel/webinars/purchases", FakeReply::json(200, purchases));
        server.on("GET", "/api/panel/notifications", FakeReply::json(200, notifications));
    }
};

} // namespace

// Each test builds its own fixture, so replies, recorded requests and list contents do not carry
// over from one test or data row to the next.
class TestDHome : public QObject
{
    Q_OBJECT

private slots:
    // The rows sit on both sides of the point where hours appear: 3599 is still "59:59", while
    // 3600 becomes "01:00:00". 754 is 12 * 60 + 34, hence "12:34". 360000 / 3600 is 100, which
    // shows that hours neither wrap at 24 nor stop at two digits.
    void formatHHMMSS_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        // The values are cast because Qt Test requires the streamed type to match the column type
        // exactly; a plain int literal would not fit a qint64 column.
        QTest::newRow("0") << qint64(0) << "00:00";
        QTest::newRow("59") << qint64(59) << "00:59";
        QTest::newRow("754") << qint64(754) << "12:34";
        QTest::newRow("3599") << qint64(3599) << "59:59";
        QTest::newRow("3600") << qint64(3600) << "01:00:00";
        QTest::newRow("5400") << qint64(5400) << "01:30:00";
        QTest::newRow("100 hours") << qint64(360000) << "100:00:00";
    }

    void formatHHMMSS()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(DHomeController::formatHHMMSS(seconds), text);
    }

    // Purchases first, then notifications, each waiting for the other.
    void startUpLoadsInOrder()
    {
        HomeFixture f(kPurchases, notificationsAnswer({{1, "read"}}));
        // The fixture registered the controller: its init hook started the loads.
        QVERIFY(f.homeSettled());
        const auto &requests = f.server.requests();
        // The exact count also catches a load that is sent twice, which checking the two paths
        // alone would miss.
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].path, QByteArray("/api/panel/webinars/purchases"));
        QCOMPARE(requests[1].path, QByteArray("/api/panel/notifications"));
        QVERIFY(requests[0].query.isEmpty() && requests[1].query.isEmpty());
        QCOMPARE(f.home->purchasedCourses()->count(), 3);
        QCOMPARE(f.home->notifications()->count(), 1);
    }

    // Without a session both loads could only be refused: none goes out,
    // and nothing is shown, until a sign-in starts them.
    void noSessionNoStartUpLoads()
    {
        // The log is created before the fixture, so a toast raised while the fixture is being
        // built would be recorded too.
        ToastLog toasts;
        SigninFixture f;
        QVERIFY(f.homeSettled());
        // The absence of a request has no signal to wait for, so the event loop runs a little
        // longer to give a late one time to arrive.
        QTest::qWait(50);
        QVERIFY(f.server.requests().isEmpty());
        QVERIFY(toasts.errors().isEmpty());
        QCOMPARE(f.home->purchasedCourses()->count(), 0);
    }

    void purchasesAsTheCardsReadThem()
    {
        HomeFixture f(kPurchases, notificationsAnswer({}));
        QVERIFY(f.homeSettled());
        PurchasedCoursesListModel *model = f.home->purchasedCourses();
        // The tester stays attached to the model until the function ends, so the reset caused by
        // the reload further down is checked for consistency as well.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        using R = PurchasedCoursesListModel;
        QCOMPARE(model->index(0).data(R::TitleRole).toString(), QStringLiteral("أساسيات البرمجة"));
        QCOMPARE(model->index(0).data(R::DurationTextRole).toString(), QStringLiteral("01:00:00"));
        QCOMPARE(model->index(1).data(R::DurationTextRole).toString(), QStringLiteral("01:30")); // 90.5 s -> 90
        // A purchase without a course: empty texts, 00:00.
        QCOMPARE(model->index(2).data(R::TitleRole).toString(), QString());
        QCOMPARE(model->index(2).data(R::ImageRole).toString(), QString());
        QCOMPARE(model->index(2).data(R::DurationTextRole).toString(), QStringLiteral("00:00"));
        // Unlike the texts, a missing course id is an invalid variant, so it cannot be mistaken
        // for a real id such as 0.
        QVERIFY(!model->index(2).data(R::CourseIdRole).isValid());
        // The card hands the purchase itself to the course videos route.
        const QVariant argument = model->index(0).data(R::ArgumentRole);
        // Checked first because value() on a variant of another type returns a default-built
        // purchase, and the next line dereferences its course.
        QVERIFY(argument.canConvert<PurchaseCourseModel>());
        QCOMPARE(argument.value<PurchaseCourseModel>().webinar->id, std::optional<qint64>(10));
        // A later load replaces the list as a whole.
        f.server.on("GET", "/api/panel/webinars/purchases", FakeReply::json(200, R"({"data":{"purchases":[{"id":9}]}})"));
        // The spy is created after the start-up load, so the single reset it counts belongs to the
        // reload, which takes the list from three rows to one.
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        QVERIFY(finish(f.home->fetchPurchasedCoursesAsync()).value);
        QCOMPARE(reset.size(), 1);
        QCOMPARE(model->count(), 1);
    }

    // Each failure shows one toast and keeps what the list held.
    void failedLoadsKeepTheLists_data()
    {
        // Each row breaks one of the two loads. In the offline rows the status and body are
        // placeholders, because no reply is installed for them. The undecodable rows match only
        // the class and field name within the toast, leaving the rest of the message free to
        // change.
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast"); // "~part" for a part of it
        QTest::addColumn<bool>("offline");
        const QByteArray purchases = "/api/panel/webinars/purchases", notifications = "/api/panel/notifications";
        QTest::newRow("purchases offline") << purchases << 200 << QByteArray() << "noInternet" << true;
        QTest::newRow("purchases refused") << purchases << 403 << QByteArray(R"({"message":"Forbidden"})")
                                           << "Forbidden" << false;
        QTest::newRow("purchases not a list") << purchases << 200 << QByteArray(R"({"data":{"purchases":{}}})")
                                              << FailureMessages::expectedList << false;
        QTest::newRow("purchase undecodable") << purchases << 200 << QByteArray(R"({"data":{"purchases":[{"id":"x"}]}})")
                                              << "~PurchaseCourseModel.id" << false;
        QTest::newRow("notifications offline") << notifications << 200 << QByteArray() << "noInternet" << true;
        QTest::newRow("notifications server error") << notifications << 500 << QByteArray("{}")
                                                    << "Server error occurred" << false;
        QTest::newRow("notification undecodable")
            << notifications << 200 << QByteArray(R"({"data":{"notifications":[{"title":5}]}})")
            << "~NotificationModel.title" << false;
    }

    void failedLoadsKeepTheLists()
    {
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, toast);
        QFETCH(bool, offline);
        HomeFixture f(kPurchases, notificationsAnswer({{1, "unread"}, {2, "read"}}));
        QVERIFY(f.homeSettled());
        const bool purchases = path.endsWith("purchases");
        // The start-up load has already requested this path, so the later check works on the
        // difference instead of an absolute count.
        const int requestsBefore = f.server.requestsTo(path).size();
        // "none" counts as offline even when it is listed beside "ethernet": the offline rows
        // expect the noInternet toast and no further request.
        if (offline)
            f.connectivity.kinds = {QStringLiteral("ethernet"), QStringLiteral("none")};
        else
            f.server.on("GET", path, FakeReply::json(status, body));
        ToastLog toasts;
        QVERIFY(finish(purchases ? f.home->fetchPurchasedCoursesAsync() : f.home->fetchNotificationsAsync()).value);
        QCOMPARE(toasts.errors().size(), 1);
        // Exact texts pass through tr(), so a key such as noInternet and a plain message such as
        // "Forbidden" can share one column. Partial texts are compared as they are, without the
        // "~".
        if (toast.startsWith(QLatin1Char('~')))
            QVERIFY2(toasts.errors()[0].contains(toast.mid(1)), qPrintable(toasts.errors()[0]));
        else
            QCOMPARE(toasts.errors()[0], Localization::instance().tr(toast));
        // Offline, the load has to stop before anything is sent; in the other rows exactly one
        // more request reaches the server.
        QCOMPARE(f.server.requestsTo(path).size(), requestsBefore + (offline ? 0 : 1));
        QCOMPARE(f.home->purchasedCourses()->count(), 3);
        QCOMPARE(ids(f.home->notifications()), (QList<qint64>{1, 2}));
        // The loading flags must be cleared on the failure path too, otherwise the controller
        // would keep reporting a load that has already ended.
        QVERIFY(!f.home->coursesLoading());
        QVERIFY(!f.home->notificationsLoading());
    }

    void unreadFirst_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QList<qint64>>("order");
        // The sort is stable: unread 2 and 4 come first in the order of the answer, followed by 1
        // and 3 in theirs.
        QTest::newRow("read, unread, read, unread")
            << notificationsAnswer({{1, "read"}, {2, "unread"}, {3, "read"}, {4, "unread"}})
            << QList<qint64>{2, 4, 1, 3};
        QTest::newRow("already sorted") << notificationsAnswer({{1, "unread"}, {2, "read"}}) << QList<qint64>{1, 2};
        // Only "unread" moves an entry forward. 3 goes first, and 1, 2 and 4 keep their order, so
        // a missing status is not ranked apart from "read".
        QTest::newRow("missing status stays among the others")
            << notificationsAnswer({{1, nullptr}, {2, "read"}, {3, "unread"}, {4, nullptr}})
            << QList<qint64>{3, 1, 2, 4};
        QTest::newRow("empty") << notificationsAnswer({}) << QList<qint64>{};
    }

    void unreadFirst()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QList<qint64>, order);
        HomeFixture f(R"({"data":{"purchases":[]}})", answer);
        QVERIFY(f.homeSettled());
        QCOMPARE(ids(f.home->notifications()), order);
    }

    // The mark goes at once; the server's refusal brings it back.
    void markReadWithRollback_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed") << 200 << QByteArray(R"({"success":true})") << true;
        // A 200 status alone does not confirm the mark. The body must carry a boolean true under
        // "success", so false, the string "true" and a body that is not JSON all lead to the
        // rollback.
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false})") << false;
        QTest::newRow("success not a flag") << 200 << QByteArray(R"({"success":"true"})") << false;
        QTest::newRow("error status") << 500 << QByteArray("{}") << false;
        QTest::newRow("not JSON") << 200 << QByteArray("ok") << false;
    }

    void markReadWithRollback()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, confirmed);
        // The answer lists 5, 7, 8, and sorting puts the unread ones first, giving 7, 8, 5. The
        // notification to be marked is therefore in row 0.
        HomeFixture f(R"({"data":{"purchases":[]}})", notificationsAnswer({{5, "read"}, {7, "unread"}, {8, "unread"}}));
        QVERIFY(f.homeSettled());
        NotificationsListModel *model = f.home->notifications();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(ids(model), (QList<qint64>{7, 8, 5}));
        FakeReply reply = FakeReply::json(status, body);
        // The delay holds the answer back, so the state between the immediate mark and the
        // server's decision can be observed.
        reply.delayMs = 300;
        f.server.on("POST", "/api/panel/notifications/7/seen", reply);
        ToastLog toasts;
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);

        // The coroutine runs up to its first suspension inside this call, so the mark is already
        // visible when it returns. The task is kept so that its end can be awaited below.
        QCoro::Task<> marking = f.home->readNotificationAsync(7);
        // At once, before the answer.
        QCOMPARE(statuses(model), (QStringList{"read", "unread", "read"}));
        QCOMPARE(model->index(0).data(NotificationsListModel::UnreadRole).toBool(), false);
        QVERIFY(finish(std::move(marking)).value);

        const auto requests = f.server.requestsTo("/api/panel/notifications/7/seen");
        QCOMPARE(requests.size(), 1);
        // The request carries no data, and its body is the JSON text null, not an empty body.
        QCOMPARE(requests[0].body, QByteArray("null"));
        QCOMPARE(statuses(model), (confirmed ? QStringList{"read", "unread", "read"}
                                             : QStringList{"unread", "unread", "read"}));
        // A confirmed mark changes the row once. A refused one changes it twice, first for the
        // mark and then for the rollback.
        QCOMPARE(changed.size(), confirmed ? 1 : 2);
        QCOMPARE(toasts.errors(), confirmed ? QStringList() : QStringList{DHomeController::markReadFailedText});
    }

    void markReadOfflineRollsBackWithoutRequest()
    {
        HomeFixture f(R"({"data":{"purchases":[]}})", notificationsAnswer({{7, nullptr}}));
        QVERIFY(f.homeSettled());
        f.connectivity.kinds = {QStringLiteral("none")};
        ToastLog toasts;
        QVERIFY(finish(f.home->readNotificationAsync(7)).value);
        QVERIFY(f.server.requestsTo("/api/panel/notifications/7/seen").isEmpty());
        // The notification arrived without a status, yet the rollback leaves it as "unread": it
        // writes that value instead of restoring the missing one.
        QCOMPARE(statuses(f.home->notifications()), QStringList{"unread"});
        QCOMPARE(toasts.errors(), QStringList{DHomeController::markReadFailedText});
    }

    void markReadOfAnUnknownId()
    {
        HomeFixture f(R"({"data":{"purchases":[]}})", notificationsAnswer({{7, "unread"}}));
        QVERIFY(f.homeSettled());
        // Taken after the start-up loads, so the final comparison shows that an id not in the list
        // is turned down locally, without contacting the server.
        const int before = f.server.requests().size();
        ToastLog toasts;
        QVERIFY(finish(f.home->readNotificationAsync(99)).value);
        QCOMPARE(toasts.errors(), QStringList{DHomeController::notFoundText});
        QCOMPARE(statuses(f.home->notifications()), QStringList{"unread"});
        QCOMPARE(f.server.requests().size(), before);
    }

    // A load that lands while a mark-read waits: the rollback finds the
    // notification where the new list put it.
    void rollbackAfterAReload()
    {
        HomeFixture f(R"({"data":{"purchases":[]}})", notificationsAnswer({{7, "unread"}, {8, "unread"}}));
        QVERIFY(f.homeSettled());
        FakeReply refused = FakeReply::json(200, R"({"success":false})");
        // The delay has to outlast the reload below, so that the refusal arrives when the new list
        // is already in place.
        refused.delayMs = 400;
        f.server.on("POST", "/api/panel/notifications/7/seen", refused);
        QCoro::Task<> marking = f.home->readNotificationAsync(7);
        // The new answer moves 7 from row 0 to row 2 and reports it as "read", so both its
        // position and its status differ from what the pending mark started with.
        f.server.on("GET", "/api/panel/notifications",
                    FakeReply::json(200, notificationsAnswer({{9, "unread"}, {8, "unread"}, {7, "read"}})));
        QVERIFY(finish(f.home->fetchNotificationsAsync()).value);
        QCOMPARE(ids(f.home->notifications()), (QList<qint64>{9, 8, 7}));
        QVERIFY(finish(std::move(marking)).value);
        // The rollback has to look 7 up by id. Using the old row 0 would touch 9, which is already
        // unread, and leave 7 as "read".
        QCOMPARE(statuses(f.home->notifications()), (QStringList{"unread", "unread", "unread"}));
    }
};

LUMORA_TEST_MAIN(TestDHome)
#include "tst_d_home.moc"

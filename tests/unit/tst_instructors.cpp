// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The instructors: the load, its random order, failures that show nothing,
// the column rule, and the controller registered once for the shell.

#include "core/routes/desktop_router.h"
#include "core/service_registry.h"
#include "desktop/features/home/instructor_utils.h"
#include "desktop/features/home/home_data_controller.h"
#include "desktop/features/home/home_remote_datasource.h"
#include "desktop/features/home/shell_actions.h"
#include "features/shared/shared_remote_datasources.h"
#include "tests/support/log_capture.h"
#include "tests/support/remote_fixture.h"
#include "tests/support/test_main.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace lumora;
using namespace lumora::test;

namespace {

// Follows the instructor list from the server's reply to the model the view reads, with a fake
// server behind it. Registering the controller under the shell's route is enough to start a load,
// and the reply then passes through the controller's shuffle into its list model. The loading
// tests share the process-wide registry and navigator, so they script the replies first, then make
// the route current, then register. The column and shuffle tests call static functions and need
// none of this.
QByteArray instructorsBody(int count)
{
    QByteArray users;
    for (int i = 1; i <= count; ++i) {
        // The comma goes before each record but the first, so a count of 0 still gives a valid
        // empty array.
        if (i > 1)
            users += ',';
        // One arg() call fills every %1: i = 2 gives id 2, name "T2" and bio "B2".
        users += QStringLiteral(R"({"id":%1,"full_name":"T%1","bio":"B%1","avatar":null})").arg(i).toUtf8();
    }
    return R"({"success":true,"data":{"users":[)" + users + "]}}";
}

QStringList names(const InstructorsListModel &model)
{
    QStringList out;
    // A record without a name still takes a place, as an empty string, so positions match the
    // model's rows.
    for (const UserModel &u : model.items())
        out << u.fullName.value_or(QString());
    return out;
}

} // namespace

class TestInstructors : public QObject
{
    Q_OBJECT

    // The shell's route is current, the data source and controller as the
    // home card registers them.
    HomeDataController *registerController(RemoteFixture &f)
    {
        f.registerSession();
        // Comes before the registrations because both entries live as long as the shell's route,
        // as the last test checks.
        Navigator::instance().goTo(RouteNames::nav);
        auto &registry = ServiceRegistry::instance();
        registry.putIfAbsent(new HomeRemoteDatasource(&f.connectivity));
        return registry.putIfAbsent(new HomeDataController);
    }

private slots:
    void columns_data()
    {
        QTest::addColumn<qreal>("windowWidth");
        QTest::addColumn<int>("columns");
        // The pair 1401 and 1400 pins the limit: a fourth column needs more than 1400, and 1400
        // itself still gets three.
        QTest::newRow("1401") << 1401.0 << 4;
        QTest::newRow("1400") << 1400.0 << 3;
        QTest::newRow("minimum window") << 950.0 << 3;
    }
    void columns()
    {
        QFETCH(qreal, windowWidth);
        QFETCH(int, columns);
        QCOMPARE(InstructorUtils::gridColumns(windowWidth), columns);
    }

    // Tallies 3000 shuffles by resulting order, such as "201". Three records have 6 orders, so
    // each is expected 500 times and must come up more than 375 and fewer than 625 times. The
    // spread of such a count is about 20, so chance alone hardly ever fails the test.
    void shuffleIsUniform()
    {
        // Every order of three comes up about as often as the others.
        QList<UserModel> base;
        for (int i = 0; i < 3; ++i) {
            UserModel u;
            u.id = i;
            base << u;
        }
        QHash<QString, int> seen;
        const int runs = 3000;
        for (int run = 0; run < runs; ++run) {
            // The shuffle works in place, so each run starts from a new copy in the order 0, 1, 2.
            QList<UserModel> list = base;
            HomeDataController::shuffleUniformly(list);
            QString key;
            for (const UserModel &u : list)
                key += QString::number(*u.id);
            ++seen[key];
        }
        // Checked apart from the loop below, which sees only orders that came up and would pass
        // over a missing one.
        QCOMPARE(seen.size(), 6);
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            QVERIFY2(it.value() > runs / 6 * 0.75 && it.value() < runs / 6 * 1.25, qPrintable(it.key()));
    }

    void readyHookLoadsShuffledListWithoutAskingConnectivity()
    {
        RemoteFixture f;
        f.server.on("GET", "/api/instructors", FakeReply::json(200, instructorsBody(5)));
        f.connectivity.kinds = {QStringLiteral("none")}; // not asked: the request tells
        auto *controller = registerController(f);
        // The load finishes only once the event loop runs, in QTRY_COMPARE below, so a shuffle set
        // after registration still applies. Reversing makes the order predictable.
        controller->setShuffle([](QList<UserModel> &l) { std::reverse(l.begin(), l.end()); });
        // Attached before the event loop runs, so the notice for loading on is counted too.
        QSignalSpy changed(controller, &HomeDataController::changed);

        QTRY_COMPARE(names(*controller->instructors()),
                     (QStringList{"T5", "T4", "T3", "T2", "T1"}));
        QVERIFY(!controller->fetchingInstructorsLoading());
        QCOMPARE(f.server.requestsTo("/api/instructors").size(), 1);
        QCOMPARE(f.server.requestsTo("/api/instructors").first().hasQuery, false);
        // Loading on, loading off: the whole controller notifies each time.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(controller->instructors()->data(controller->instructors()->index(0), InstructorsListModel::AvatarRole)
                     .toString(),
                 QString());
    }

    void failureShowsNothingAndKeepsTheList_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"boom"})");
        QTest::newRow("no list") << 200 << QByteArray(R"({"data":{}})");
        // Valid JSON with status 200, but a number where the name's text belongs, so it fails only
        // while the record is decoded.
        QTest::newRow("undecodable instructor") << 200 << QByteArray(R"({"data":{"users":[{"full_name":7}]}})");
    }
    void failureShowsNothingAndKeepsTheList()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        RemoteFixture f;
        // Queued replies go out in order: the good one answers the load that registration starts,
        // the failing one the explicit fetch below.
        f.server.enqueue("GET", "/api/instructors", FakeReply::json(200, instructorsBody(2)));
        f.server.enqueue("GET", "/api/instructors", FakeReply::json(status, body));
        auto *controller = registerController(f);
        // The first load has to be over before the fetch, or the two replies could not be told
        // apart.
        QTRY_COMPARE(controller->instructors()->count(), 2);
        // Capturing starts here so that only lines of the failing fetch are judged.
        LogCapture log;

        QCoro::waitFor(controller->fetchAllInstructors());
        QCOMPARE(controller->instructors()->count(), 2);
        QVERIFY(!controller->fetchingInstructorsLoading());
        QVERIFY(log.linesStartingWith(QStringLiteral("Toast")).isEmpty());
    }

    void homeCardRegistersOnceForTheShell()
    {
        RemoteFixture f;
        f.registerSession();
        f.server.on("GET", "/api/instructors", FakeReply::json(200, instructorsBody(3)));
        Navigator::instance().goTo(RouteNames::nav);

        ShellActions::openInstructors();
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/DesktopAllInstructorsScreen"));
        // A QPointer turns null when its object is destroyed, which the last check relies on.
        QPointer<HomeDataController> first = ServiceRegistry::instance().find<HomeDataController>();
        QTRY_COMPARE(first->instructors()->count(), 3);
        // The real random shuffle is at work here, so the order is noted rather than predicted.
        const QStringList order = names(*first->instructors());

        Navigator::instance().back();
        ShellActions::openInstructors();
        // Gives a second load, if one were started, time to reach the server before the requests
        // are counted.
        QTest::qWait(50);
        QCOMPARE(ServiceRegistry::instance().find<HomeDataController>(), first.data());
        QCOMPARE(names(*first->instructors()), order);
        // The sure sign of a single load: a reshuffle of three records would repeat the old order
        // one time in six.
        QCOMPARE(f.server.requestsTo("/api/instructors").size(), 1);

        // Released with the shell's route.
        Navigator::instance().goTo(RouteNames::login);
        QVERIFY(!ServiceRegistry::instance().isRegistered<HomeDataController>());
        QVERIFY(!ServiceRegistry::instance().isRegistered<HomeRemoteDatasource>());
        // The registration is gone at once, but the object may be deleted later from the event
        // loop, hence the retry.
        QTRY_VERIFY(first.isNull());
    }
};

LUMORA_TEST_MAIN(TestInstructors)
#include "tst_instructors.moc"

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Offline first against a fake server: answers kept per account and shown
// before the fresh ones, conditional refreshes, the start without a server,
// the cache's clearing and damage, and the queue of writes made offline.

#include "core/network/connection_status.h"
#include "core/network/network_controller.h"
#include "core/routes/desktop_router.h"
#include "core/service_registry.h"
#include "core/services/hive_services.h"
#include "core/services/offline_queue.h"
#include "core/services/response_cache.h"
#include "core/services/rest_api_service.h"
#include "desktop/features/course/d_course_remote_datasource.h"
#include "desktop/features/course/d_purchased_course_videos_controller.h"
#include "desktop/features/home/d_home_datasource.h"
#include "features/shared/current_user_controller.h"
#include "features/shared/shared_remote_datasources.h"
#include "features/shared/user_state_controller.h"
#include "tests/support/await.h"
#include "tests/support/log_capture.h"
#include "tests/support/remote_fixture.h"
#include "tests/support/test_data.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

namespace {

const QByteArray kNotifications =
    R"({"data":{"notifications":[{"id":1,"title":"old","status":"read"},{"id":2,"title":"new","status":"unread"}]}})";
const QByteArray kOtherNotifications = R"({"data":{"notifications":[{"id":3,"title":"fresh","status":"unread"}]}})";

FakeReply withHeaders(FakeReply reply, const RawHeaders &headers)
{
    reply.headers = headers;
    return reply;
}

// Neither the group nor others may read, write or enter.
bool ownerOnly(const QFileInfo &info)
{
    return !(info.permissions()
             & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                | QFileDevice::WriteOther | QFileDevice::ExeOther));
}

UserModel student(qint64 id)
{
    UserModel user;
    user.id = id;
    user.fullName = QStringLiteral("Student %1").arg(id);
    return user;
}

QByteArray profileOf(qint64 id)
{
    return QStringLiteral(R"({"data":{"user":{"id":%1,"full_name":"Student %1"}}})").arg(id).toUtf8();
}

// A fake server and a client with the cache, the queue and the session, as
// the start-up wires them, in a temporary home.
struct OfflineFixture : RemoteFixture {
    ResponseCache *cache = nullptr;
    OfflineQueue *queue = nullptr;
    DHomeDatasource *home = nullptr;

    explicit OfflineFixture(int timeoutMs = 1000) : RemoteFixture(timeoutMs)
    {
        registerStore();
        auto &registry = ServiceRegistry::instance();
        cache = new ResponseCache(cacheRoot(), [hive = hive] { return hive->getToken(); });
        registry.put(cache);
        queue = new OfflineQueue(dir.filePath(QStringLiteral("outbox")), cache);
        registry.put(queue);
        registerSession();
        home = new DHomeDatasource(&connectivity);
        registry.put(home);
        server.on("POST", "/api/logout", FakeReply::json(200, "{}"));
    }
    QString cacheRoot() const { return dir.filePath(QStringLiteral("cache")); }
    CurrentUserController *session() const { return ServiceRegistry::instance().find<CurrentUserController>(); }

    // Signed in as `id` with `token`, as the sign-in leaves it.
    void signIn(qint64 id, const QString &token)
    {
        QVERIFY(finish(hive->setToken(token)).value);
        session()->setDesktopUser(student(id));
    }

    // Every file kept under the cache folder.
    QStringList cacheFiles() const
    {
        QStringList files;
        QDirIterator it(cacheRoot(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }

    // fetchNotifications: the titles handed over first (kept) and the result.
    struct Load {
        QStringList kept;
        QStringList fresh;
        std::optional<Failure> failure;
        int requestsWhenKept = -1;
    };
    Load loadNotifications()
    {
        Load load;
        auto titles = [](const QList<NotificationModel> &list) {
            QStringList out;
            for (const auto &n : list)
                out << n.title.value_or(QString());
            return out;
        };
        const auto outcome = finish(home->fetchNotifications([&](const QList<NotificationModel> &kept) {
            load.kept = titles(kept);
            load.requestsWhenKept = int(server.requests().size());
        }));
        if (!outcome.value)
            return load;
        if (outcome.value->isFailure())
            load.failure = outcome.value->failure();
        else
            load.fresh = titles(outcome.value->value());
        return load;
    }
};

} // namespace

class TestOffline : public QObject
{
    Q_OBJECT

private slots:
    // The kept answer shows before any request; the refresh carries the
    // kept validators, and 304 keeps the kept answer; a changed answer
    // replaces it (and is kept with its own validators).
    void conditionalRefresh_data()
    {
        QTest::addColumn<QByteArray>("validator");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("conditional");
        QTest::newRow("ETag") << QByteArray("ETag") << QByteArray("\"n-1\"") << QByteArray("If-None-Match");
        QTest::newRow("Last-Modified") << QByteArray("Last-Modified") << QByteArray("Wed, 16 Dec 2026 10:00:00 GMT")
                                       << QByteArray("If-Modified-Since");
    }
    void conditionalRefresh()
    {
        QFETCH(QByteArray, validator);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, conditional);
        OfflineFixture f;
        f.signIn(7, QStringLiteral("tok-a"));
        const QByteArray path = "/api/panel/notifications";
        f.server.enqueue("GET", path, withHeaders(FakeReply::json(200, kNotifications), {{validator, value}}));
        f.server.enqueue("GET", path, withHeaders(FakeReply::json(304, {}), {{validator, value}}));
        f.server.enqueue("GET", path, FakeReply::json(200, kOtherNotifications));

        auto first = f.loadNotifications();
        QVERIFY(first.kept.isEmpty());
        QCOMPARE(first.fresh, (QStringList{"old", "new"}));
        QVERIFY(f.server.requests().last().header(conditional).isEmpty());

        auto second = f.loadNotifications();
        QCOMPARE(second.kept, (QStringList{"old", "new"}));
        QCOMPARE(second.requestsWhenKept, 1); // shown before the refresh went out
        QCOMPARE(f.server.requests().last().header(conditional), value);
        QVERIFY(!second.failure);
        QCOMPARE(second.fresh, (QStringList{"old", "new"}));

        auto third = f.loadNotifications();
        QCOMPARE(third.kept, (QStringList{"old", "new"}));
        QCOMPARE(third.fresh, QStringList{"fresh"});
        // The changed answer replaced the kept one; it had no validator.
        auto fourth = f.loadNotifications();
        QCOMPARE(fourth.kept, QStringList{"fresh"});
        QVERIFY(f.server.requests().last().header(conditional).isEmpty());
        QVERIFY(!ConnectionStatus::instance().offline());
    }

    // Offline (the device says so, or the server does not answer) the kept
    // answer stands without an error, and the client says it is offline;
    // without a kept answer the failure is reported as it is without a cache.
    void keptAnswerStandsOffline_data()
    {
        QTest::addColumn<bool>("deviceOffline");
        QTest::newRow("device offline") << true;
        QTest::newRow("server refuses connections") << false;
    }
    void keptAnswerStandsOffline()
    {
        QFETCH(bool, deviceOffline);
        OfflineFixture f(500);
        f.signIn(7, QStringLiteral("tok-a"));
        f.server.on("GET", "/api/panel/notifications", FakeReply::json(200, kNotifications));
        QCOMPARE(f.loadNotifications().fresh, (QStringList{"old", "new"}));
        QVERIFY(!ConnectionStatus::instance().offline());

        if (deviceOffline)
            f.connectivity.kinds = {QStringLiteral("none")};
        else
            f.server.stop();
        auto load = f.loadNotifications();
        QCOMPARE(load.kept, (QStringList{"old", "new"}));
        QVERIFY(!load.failure);
        QCOMPARE(load.fresh, (QStringList{"old", "new"}));
        QVERIFY(ConnectionStatus::instance().offline());
        QVERIFY(ConnectionStatus::instance().offlineSince().isValid());
        QVERIFY(!ConnectionStatus::instance().offlineText().isEmpty());

        // Another account's first load has nothing kept: the failure shows.
        f.signIn(8, QStringLiteral("tok-b"));
        load = f.loadNotifications();
        QVERIFY(load.kept.isEmpty());
        QVERIFY(load.failure);
    }

    // The course's kept content shows once: when the refresh brings nothing
    // new (not modified, or no answer) the sidebar is not built again, which
    // would fold what the student unfolded meanwhile; a changed answer
    // replaces it.
    void keptCourseContentShowsOnce_data()
    {
        QTest::addColumn<QString>("refresh"); // not modified | offline | changed
        QTest::addColumn<int>("shown");
        QTest::newRow("not modified") << QStringLiteral("not modified") << 1;
        QTest::newRow("offline") << QStringLiteral("offline") << 1;
        QTest::newRow("changed") << QStringLiteral("changed") << 2;
    }
    void keptCourseContentShowsOnce()
    {
        QFETCH(QString, refresh);
        QFETCH(int, shown);
        OfflineFixture f(500);
        ServiceRegistry::instance().put(new DCourseRemoteDatasource(&f.connectivity));
        f.signIn(7, QStringLiteral("tok-a"));
        const QByteArray path = "/api/courses/42/content";
        const QByteArray content =
            R"({"success":true,"data":[{"id":1,"title":"الأول","items":[{"id":5,"title":"درس"}]}]})";
        f.server.enqueue("GET", path, withHeaders(FakeReply::json(200, content), {{"ETag", "\"c-1\""}}));
        if (refresh == "not modified")
            f.server.enqueue("GET", path, withHeaders(FakeReply::json(304, {}), {{"ETag", "\"c-1\""}}));
        else if (refresh == "changed")
            f.server.enqueue("GET", path,
                             FakeReply::json(200, R"({"success":true,"data":[{"id":2,"title":"الثاني"}]})"));

        DPurchasedCourseVideosController controller;
        QVERIFY(finish(controller.fetchCourseContentAsync(QStringLiteral("42"))).value);
        QCOMPARE(controller.courseContent().size(), 1);
        if (refresh == "offline")
            f.connectivity.kinds = {QStringLiteral("none")};
        QSignalSpy changed(&controller, &DPurchasedCourseVideosController::courseContentChanged);
        QVERIFY(finish(controller.fetchCourseContentAsync(QStringLiteral("42"))).value);
        QCOMPARE(changed.size(), shown);
        QCOMPARE(controller.courseContent().first().id, refresh == "changed" ? 2 : 1);
        QVERIFY(!controller.isLoading());
    }

    // A start with a stored token while the server cannot be reached: with
    // a profile kept from the last run the shell opens on it, marked
    // offline; when the server answers again the profile loads and every
    // screen is asked to refresh. Without a kept profile: the sign-in route.
    void offlineStart_data()
    {
        QTest::addColumn<QString>("server"); // refused | hanging | refused, nothing kept
        QTest::addColumn<QString>("route");
        QTest::newRow("refused") << QStringLiteral("refused") << RouteNames::nav;
        QTest::newRow("no answer (dropped packets)") << QStringLiteral("hanging") << RouteNames::nav;
        QTest::newRow("refused, nothing kept") << QStringLiteral("nothing kept") << RouteNames::login;
    }
    void offlineStart()
    {
        QFETCH(QString, server);
        QFETCH(QString, route);
        // A long time-out: a hanging server must not hold the gate for it.
        OfflineFixture f(server == "hanging" ? 20000 : 500);
        QVERIFY(finish(f.hive->setToken(QStringLiteral("tok-a"))).value);
        f.server.on("GET", "/api/panel/profile-setting", FakeReply::json(200, profileOf(7)));
        if (server != "nothing kept") {
            // The last run: the gate loaded (and kept) the profile.
            UserStateController gate;
            QVERIFY(finish(gate.fetchData()).value);
            QCOMPARE(Navigator::instance().currentRoute(), RouteNames::nav);
        }
        Navigator::instance().reset();
        Navigator::instance().setRoutes(DesktopRouter::routes());
        f.session()->setDesktopUser(std::nullopt);

        if (server == "hanging")
            f.server.on("GET", "/api/panel/profile-setting", FakeReply::withAction(FakeReply::Action::Hang));
        else
            f.server.stop();
        UserStateController gate;
        gate.setErrorToast([&](const QString &m) { f.toasts << m; });
        int tries = 0;
        RestApiService::setFailedTryObserver([&tries](const RestApiService::FailedTry &) { ++tries; });
        auto forget = qScopeGuard([] { RestApiService::setFailedTryObserver(nullptr); });
        QElapsedTimer clock;
        clock.start();
        QVERIFY(finish(gate.fetchData()).value);
        QCOMPARE(Navigator::instance().currentRoute(), route);
        // A refused connection opens the shell at its first try, not after
        // the profile's last.
        if (server == "refused")
            QCOMPARE(tries, 1);
        QVERIFY(f.hive->getToken());
        if (route == RouteNames::login) {
            QCOMPARE(f.toasts.size(), 1);
            return;
        }
        QVERIFY(f.toasts.isEmpty());
        QVERIFY(clock.elapsed() < 10000);
        QCOMPARE(f.session()->fullName(), QStringLiteral("Student 7"));
        QVERIFY(ConnectionStatus::instance().offline());
        if (server != "hanging")
            return;

        // The server answers again (here: the device reports a connection).
        f.server.on("GET", "/api/panel/profile-setting", FakeReply::json(200, profileOf(7)));
        f.server.clearRecords();
        QSignalSpy refreshed(&ConnectionStatus::instance(), &ConnectionStatus::refreshRequested);
        ConnectionStatus::instance().reportConnectivityBack();
        QVERIFY(refreshed.wait(5000));
        QVERIFY(!ConnectionStatus::instance().offline());
        QVERIFY(!f.server.requestsTo("/api/panel/profile-setting").isEmpty());
    }

    // A token the server rejects still signs out, with a kept profile too:
    // sign-in, the token and everything kept gone.
    void rejectedTokenSignsOutDespiteKeptProfile()
    {
        OfflineFixture f;
        f.signIn(7, QStringLiteral("tok-a"));
        f.server.on("GET", "/api/panel/profile-setting", FakeReply::json(200, profileOf(7)));
        QVERIFY(finish(f.session()->getDesktopUser()).value);
        QVERIFY(f.session()->keptUser());

        f.server.on("GET", "/api/panel/profile-setting", FakeReply::json(401, R"({"message":"Unauthenticated."})"));
        UserStateController gate;
        QVERIFY(finish(gate.fetchData()).value);
        QTRY_COMPARE(Navigator::instance().currentRoute(), RouteNames::login);
        QVERIFY(!f.hive->getToken());
        QVERIFY(f.cacheFiles().isEmpty());
        QVERIFY(!f.session()->signedIn());
    }

    // Nothing of the account stays kept after a sign-out, or after any
    // answer "Unauthenticated" (a list's too, which does not sign out).
    void cacheCleared_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("sign-out") << QStringLiteral("sign-out");
        QTest::newRow("Unauthenticated list answer") << QStringLiteral("unauthenticated");
    }
    void cacheCleared()
    {
        QFETCH(QString, how);
        OfflineFixture f;
        f.signIn(7, QStringLiteral("tok-a"));
        f.server.enqueue("GET", "/api/panel/notifications", FakeReply::json(200, kNotifications));
        QCOMPARE(f.loadNotifications().fresh.size(), 2);
        f.connectivity.kinds = {QStringLiteral("none")};
        QVERIFY(finish(f.home->readNotification(1)).value.value_or(false)); // waits in the queue
        f.connectivity.kinds = {QStringLiteral("wifi")};
        QVERIFY(!f.cacheFiles().isEmpty());
        QCOMPARE(f.queue->pending().size(), 1);

        if (how == "sign-out") {
            QVERIFY(finish(f.session()->logUserOut()).value);
            QVERIFY(f.queue->pending().isEmpty());
            QVERIFY(!QDir(f.dir.filePath(QStringLiteral("outbox"))).exists());
        } else {
            f.server.enqueue("GET", "/api/panel/notifications",
                             FakeReply::json(401, R"({"message":"Unauthenticated."})"));
            auto load = f.loadNotifications();
            QVERIFY(load.failure);
        }
        QVERIFY(f.cacheFiles().isEmpty());
        // Signed in again as the same student: nothing is shown from before.
        f.signIn(7, QStringLiteral("tok-a2"));
        f.server.enqueue("GET", "/api/panel/notifications", FakeReply::json(200, kOtherNotifications));
        auto load = f.loadNotifications();
        QVERIFY(load.kept.isEmpty());
        QVERIFY(f.server.requests().last().header("If-None-Match").isEmpty());
    }

    // A damaged entry is discarded (removed, never fatal): the load goes
    // out unconditionally and keeps the fresh answer.
    void damagedEntryDiscarded_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray::fromHex("00ff7b7b676172626167"); // "\0\xff{{garbag"
        QTest::newRow("cut short") << QByteArray(
            "{\"key\":\"panel/notifications\",\"etag\":\"\\\"n-1\\\"\",\"body\":\"{\\\"da");
        QTest::newRow("another request's entry")
            << QByteArray("{\"key\":\"panel/other\",\"etag\":\"\\\"n-1\\\"\",\"body\":\"{}\"}");
        QTest::newRow("body that no longer decodes") << QByteArray(
            "{\"key\":\"panel/"
            "notifications\",\"etag\":\"\\\"n-1\\\"\",\"body\":\"{\\\"data\\\":{\\\"notifications\\\":7}}\"}");
        QTest::newRow("empty file") << QByteArray();
    }
    void damagedEntryDiscarded()
    {
        QFETCH(QByteArray, content);
        OfflineFixture f;
        f.signIn(7, QStringLiteral("tok-a"));
        f.server.on("GET", "/api/panel/notifications",
                    withHeaders(FakeReply::json(200, kNotifications), {{"ETag", "\"n-1\""}}));
        QCOMPARE(f.loadNotifications().fresh.size(), 2);
        const QStringList files = f.cacheFiles().filter(QStringLiteral("/") + f.cache->accountKey() + "/");
        QCOMPARE(files.size(), 1);
        {
            QFile file(files.first());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
        }
        f.server.clearRecords();
        auto load = f.loadNotifications();
        QVERIFY(load.kept.isEmpty());
        QCOMPARE(load.fresh, (QStringList{"old", "new"}));
        QVERIFY(f.server.requests().first().header("If-None-Match").isEmpty());
        // Kept again, whole.
        QVERIFY(f.cache->lookup(QStringLiteral("panel/notifications")));
    }

    // Each account has its own answers: another account (another token)
    // never sees the first one's, and no file name holds the token or the
    // user id. Folders and files are the user's alone.
    void cachePerAccount()
    {
        OfflineFixture f;
        f.signIn(7007, QStringLiteral("tok-alpha"));
        f.server.enqueue("GET", "/api/panel/notifications",
                         withHeaders(FakeReply::json(200, kNotifications), {{"ETag", "\"a\""}}));
        QCOMPARE(f.loadNotifications().fresh.size(), 2);

        // Another account signs in on this computer (no sign-out between).
        f.signIn(8008, QStringLiteral("tok-beta"));
        f.server.enqueue("GET", "/api/panel/notifications", FakeReply::json(200, kOtherNotifications));
        auto load = f.loadNotifications();
        QVERIFY(load.kept.isEmpty());
        QVERIFY(f.server.requests().last().header("If-None-Match").isEmpty());
        QCOMPARE(load.fresh, QStringList{"fresh"});

        // The first token again finds only its own account's answer.
        QVERIFY(finish(f.hive->setToken(QStringLiteral("tok-alpha"))).value);
        f.session()->setDesktopUser(student(7007));
        f.server.enqueue("GET", "/api/panel/notifications", FakeReply::json(304, {}));
        load = f.loadNotifications();
        QCOMPARE(load.kept, (QStringList{"old", "new"}));

        // A token no account was bound to (a fresh start after another
        // sign-in) sees nothing.
        QVERIFY(finish(f.hive->setToken(QStringLiteral("tok-gamma"))).value);
        QVERIFY(f.cache->accountKey().isEmpty());
        QVERIFY(!f.cache->lookup(QStringLiteral("panel/notifications")));

        QDirIterator it(f.cacheRoot(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            for (const QString &secret : {QStringLiteral("tok-"), QStringLiteral("7007"), QStringLiteral("8008")})
                QVERIFY2(!info.fileName().contains(secret), qPrintable(info.fileName()));
            QVERIFY2(ownerOnly(info), qPrintable(info.filePath()));
        }
        for (const QString &path : f.cacheFiles()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(!file.readAll().contains("tok-"));
        }
    }

    // The first start with a new session loads the home page before the
    // profile names the account: those answers are kept once it does, and
    // only for that session's account.
    void answersBeforeTheAccountAreKept()
    {
        OfflineFixture f;
        QVERIFY(finish(f.hive->setToken(QStringLiteral("tok-first"))).value);
        const ApiResponse answer{200, QStringLiteral(R"({"data":[]})"), "\"e1\"", {}};
        f.cache->store(QStringLiteral("panel/webinars/purchases"), answer);
        QVERIFY(f.cacheFiles().isEmpty());
        f.cache->bindAccount(QStringLiteral("7007"));
        const auto kept = f.cache->lookup(QStringLiteral("panel/webinars/purchases"));
        QVERIFY(kept);
        QCOMPARE(kept->body, answer.body);
        QCOMPARE(kept->etag, answer.etag);

        // Held for one session: another token's account never gets them.
        QVERIFY(finish(f.hive->setToken(QStringLiteral("tok-second"))).value);
        f.cache->store(QStringLiteral("panel/notifications"), answer);
        QVERIFY(finish(f.hive->setToken(QStringLiteral("tok-third"))).value);
        f.cache->bindAccount(QStringLiteral("8008"));
        QVERIFY(!f.cache->lookup(QStringLiteral("panel/notifications")));
    }

    // The cache stays within its bound: the least recently used entries go.
    void boundedWithEviction()
    {
        OfflineFixture f;
        f.signIn(7, QStringLiteral("tok-a"));
        const QString root = f.dir.filePath(QStringLiteral("small"));
        auto *small = new ResponseCache(
            root, [hive = f.hive] { return hive->getToken(); }, 20000, &f.server);
        small->bindAccount(QStringLiteral("7"));
        const QString body = QString(3000, QLatin1Char('x'));
        for (int i = 0; i < 12; ++i) {
            small->store(QStringLiteral("k%1").arg(i), ApiResponse{200, body, {}, {}});
            QVERIFY(small->lookup(QStringLiteral("k0"))); // used all along: kept
            QTest::qWait(5);
        }
        qint64 total = 0;
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            if (!it.next().endsWith(QStringLiteral("session.json")))
                total += it.fileInfo().size();
        QVERIFY2(total <= 20000, qPrintable(QString::number(total)));
        QVERIFY(small->lookup(QStringLiteral("k11")));
        QVERIFY(small->lookup(QStringLiteral("k0")));
        QVERIFY(!small->lookup(QStringLiteral("k1")));
        // An answer over a quarter of the bound is not kept; an older one
        // under its key goes.
        small->store(QStringLiteral("k11"), ApiResponse{200, QString(5001, QLatin1Char('y')), {}, {}});
        QVERIFY(!small->lookup(QStringLiteral("k11")));
        QVERIFY(small->lookup(QStringLiteral("k0")));
    }

    // Marks made offline wait on disk (a restart keeps them) and are sent in
    // the order made when the connection returns; nothing is lost, and a
    // mark made while earlier ones wait goes behind them.
    void queueReplayedInOrder()
    {
        OfflineFixture f;
        auto *course = new DCourseRemoteDatasource(&f.connectivity);
        ServiceRegistry::instance().put(course);
        f.signIn(7, QStringLiteral("tok-a"));
        f.server.on("POST", "/api/panel/notifications/5/seen", FakeReply::json(200, R"({"success":true})"));
        f.server.on("POST", "/api/panel/notifications/6/seen", FakeReply::json(200, R"({"success":true})"));
        f.server.on("POST", "/api/courses/3/toggle", FakeReply::json(200, R"({"success":true})"));
        f.server.on("GET", "/api/panel/profile-setting", FakeReply::json(200, profileOf(7)));

        f.connectivity.kinds = {QStringLiteral("none")};
        QVERIFY(finish(f.home->readNotification(5)).value.value_or(false));
        boost::json::object mark;
        mark["item"] = "file";
        mark["item_id"] = 11;
        mark["status"] = true;
        course->toggleItemRead(3, mark);
        QTRY_COMPARE(f.queue->pending().size(), 2);
        // The server is up but the device said offline; now it is back, and
        // the earlier marks go first.
        f.connectivity.kinds = {QStringLiteral("wifi")};
        QVERIFY(finish(f.home->readNotification(6)).value.value_or(false));
        QCOMPARE(f.queue->pending().size(), 3);
        QVERIFY(f.server.requests().isEmpty());
        const QString file = f.dir.filePath(QStringLiteral("outbox/") + f.cache->accountKey() + ".json");
        QVERIFY(ownerOnly(QFileInfo(file)));

        // A restart: the queue is read back from disk.
        OfflineQueue restarted(f.dir.filePath(QStringLiteral("outbox")), f.cache);
        QCOMPARE(restarted.pending().size(), 3);

        // The server cannot be reached: nothing is lost.
        f.server.stop();
        QVERIFY(finish(restarted.replay()).value);
        QCOMPARE(restarted.pending().size(), 3);
    }

    void queueReplayedWhenTheServerAnswersAgain()
    {
        OfflineFixture f;
        f.signIn(7, QStringLiteral("tok-a"));
        for (const QByteArray id : {"5", "6"})
            f.server.on("POST", "/api/panel/notifications/" + id + "/seen",
                        FakeReply::json(200, R"({"success":true})"));
        f.server.on("GET", "/api/panel/profile-setting", FakeReply::json(200, profileOf(7)));
        ConnectionStatus::instance().reportUnreachable();
        f.connectivity.kinds = {QStringLiteral("none")};
        QVERIFY(finish(f.home->readNotification(6)).value.value_or(false));
        QVERIFY(finish(f.home->readNotification(5)).value.value_or(false));
        f.connectivity.kinds = {QStringLiteral("wifi")};

        // Any answer ends the offline state: the queue goes out in order,
        // then the profile, then every screen refreshes.
        QSignalSpy refreshed(&ConnectionStatus::instance(), &ConnectionStatus::refreshRequested);
        ConnectionStatus::instance().reportConnectivityBack();
        QVERIFY(refreshed.wait(5000));
        QStringList paths;
        for (const auto &r : f.server.requests())
            paths << QString::fromLatin1(r.method + " " + r.path);
        QCOMPARE(paths.filter(QStringLiteral("seen")),
                 (QStringList{"POST /api/panel/notifications/6/seen", "POST /api/panel/notifications/5/seen"}));
        QVERIFY(f.queue->pending().isEmpty());
    }
};

LUMORA_TEST_GUILESS_MAIN(TestOffline)
#include "tst_offline.moc"

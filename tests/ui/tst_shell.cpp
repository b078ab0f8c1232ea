// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop shell as a student sees it: the two pages of the bar, the
// page table's other indexes, the account face and signing out.

#include "core/localization.h"
#include "core/service_registry.h"
#include "core/services/hive_services.h"
#include "desktop/features/home/d_home_controller.h"
#include "desktop/features/home/d_home_datasource.h"
#include "desktop/features/home/d_nav_controller.h"
#include "features/shared/current_user_controller.h"
#include "tests/support/remote_fixture.h"
#include "tests/support/test_main.h"
#include "tests/ui/tst_shell_window.h"

#include <QSignalSpy>

using namespace lumora;
using namespace lumora::test;

// Drives the signed-in shell in a window against the fixture's server. A test builds a
// RemoteFixture, calls registerShell() to fill the ServiceRegistry, and then opens a ShellWindow,
// so the controllers are registered when the shell's QML loads. From there it clicks items or
// moves the shell through nav, and reads the result back from visible items, the Navigator and the
// recorded requests. nav is set anew by registerShell(), so it is meaningful only after that call.
class TestShell : public QObject
{
    Q_OBJECT

    DNavController *nav = nullptr;

    // Puts a signed-in session and the shell's controllers in place. The tests never delete the
    // controllers they hand to the registry.
    void registerShell(RemoteFixture &f)
    {
        f.registerSession();
        f.hive->setToken(QStringLiteral("session-token"));
        // One body carries both empty lists, so the same default reply can serve a request for
        // purchases and one for notifications.
        f.server.setDefaultReply(FakeReply::json(200, R"({"success":true,"data":{"purchases":[],"notifications":[]}})"));
        auto &registry = ServiceRegistry::instance();
        nav = registry.put(new DNavController);
        registry.put(new DHomeDatasource(&f.connectivity));
        registry.put(new DHomeController);
    }

private slots:
    // QTest runs this before the data functions, which matters because the account rows translate
    // their expected text while they are being built.
    void initTestCase() { Localization::instance().init(); }

    void barSwitchesBetweenHomeAndNotifications()
    {
        RemoteFixture f;
        registerShell(f);
        ShellWindow w;
        QTRY_VERIFY(w.find("homeScreen"));
        QQuickItem *homeItem = w.find("navItem0");
        QQuickItem *bellItem = w.find("navItem1");
        QVERIFY(homeItem && bellItem);
        QVERIFY(homeItem->property("selected").toBool());

        // The spy is attached before the first click, so its zero count shows that choosing the
        // selected entry again emits nothing.
        QSignalSpy changed(nav, &DNavController::selectedIndexChanged);
        w.click(homeItem); // already selected: nothing changes
        QCOMPARE(changed.count(), 0);

        w.click(bellItem);
        QCOMPARE(nav->selectedIndex(), 1);
        QTRY_VERIFY(w.find("dNotificationsWidget"));
        // find() returns visible items only, so this holds whether the home page was destroyed or
        // merely hidden.
        QVERIFY(!w.find("homeScreen"));
        QVERIFY(bellItem->property("selected").toBool());
        // The new selection is drawn in the on-surface colour once its
        // 300 ms animation has run.
        QTRY_COMPARE(bellItem->property("shownTint").value<QColor>(), QColor(QStringLiteral("#FFFFFFFF")));
        // The border of the entry left behind fades out, so its alpha is polled until it reaches
        // 0.
        QTRY_COMPARE(homeItem->property("shownBorder").value<QColor>().alpha(), 0);
        VERIFY_NO_QML_WARNINGS(w);
    }

    // Index 2 has a text of its own; 7 and -1 lie above and below the known indexes and share the
    // fallback text.
    void otherIndexesShowTheirTextAndNoSelection_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("key");
        QTest::newRow("2") << 2 << QStringLiteral("3rd");
        QTest::newRow("7") << 7 << QStringLiteral("Unknown Screen");
        QTest::newRow("-1") << -1 << QStringLiteral("Unknown Screen");
    }
    void otherIndexesShowTheirTextAndNoSelection()
    {
        QFETCH(int, index);
        QFETCH(QString, key);
        RemoteFixture f;
        registerShell(f);
        ShellWindow w;
        QTRY_VERIFY(w.find("homeScreen"));
        // The index is set on the controller, since the values tested here have no bar entry to
        // click. Waiting for the home page first makes this a change in a running shell.
        nav->selectItem(index);
        QTRY_VERIFY(w.find("shellPageText"));
        QCOMPARE(shownText(w.find("shellPageText")), Localization::instance().tr(key));
        QVERIFY(!w.find("navItem0")->property("selected").toBool());
        QVERIFY(!w.find("navItem1")->property("selected").toBool());
    }

    void accountFaceShowsTheNameOrTheUsernameKey_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QString>("shown");
        QTest::newRow("full name") << QByteArray(R"({"id":1,"full_name":"ليلى حسن"})") << QStringLiteral("ليلى حسن");
        QTest::newRow("no full name") << QByteArray(R"({"id":1})") << Localization::instance().tr(QStringLiteral("username"));
        QTest::newRow("nobody") << QByteArray() << Localization::instance().tr(QStringLiteral("username"));
    }
    void accountFaceShowsTheNameOrTheUsernameKey()
    {
        QFETCH(QByteArray, user);
        QFETCH(QString, shown);
        RemoteFixture f;
        registerShell(f);
        // The "nobody" row carries an empty array, which skips the call and leaves the controller
        // without a user from this test; the row without a full name does set one.
        if (!user.isEmpty())
            ServiceRegistry::instance().find<CurrentUserController>()->setDesktopUser(
                UserModel::fromJson(boost::json::parse(user.toStdString()).as_object()));
        ShellWindow w;
        QTRY_VERIFY(w.find("accountName"));
        QCOMPARE(shownText(w.find("accountName")), shown);
    }

    void logoutFromTheMenuSignsOutAndTheNextShellKeepsThePage()
    {
        RemoteFixture f;
        registerShell(f);
        ServiceRegistry::instance().find<CurrentUserController>()->setDesktopUser(
            UserModel::fromJson(boost::json::parse(R"({"id":1,"full_name":"Sam"})").as_object()));
        ShellWindow w;
        QTRY_VERIFY(w.find("accountButton"));
        // Moves off the home page, so that the last check can tell a kept page from the one a new
        // shell starts on.
        nav->selectItem(1);

        w.click(w.find("accountButton"));
        QTRY_VERIFY(w.find("logoutEntry"));
        // The menu sits under the button.
        QVERIFY(w.find("logoutEntry")->mapToScene({0, 0}).y()
                >= w.find("accountButton")->mapToScene({0, w.find("accountButton")->height()}).y());
        w.click(w.find("logoutEntry"));

        QTRY_COMPARE(Navigator::instance().currentRoute(), RouteNames::login);
        // Polled separately from the route, because the request may reach the server after the
        // login screen is already current.
        QTRY_VERIFY(!f.server.requestsTo("/api/logout").isEmpty());
        QVERIFY(!f.hive->getToken());

        // Signing in again in the same run opens the shell on the last page.
        Navigator::instance().goTo(QStringLiteral("/"));
        // Index 1, chosen before the logout, is still in force: the notifications page appears
        // instead of the home page.
        QTRY_VERIFY(w.find("dNotificationsWidget"));
    }
};

LUMORA_TEST_MAIN(TestShell)
#include "tst_shell.moc"

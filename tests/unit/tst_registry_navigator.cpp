// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The registry's lifecycles as the routes drive them.

#include "core/app.h"
#include "core/controller.h"
#include "core/platform/deep_link_source.h"
#include "core/routes/desktop_router.h"
#include "core/routes/navigator.h"
#include "core/service_registry.h"
#include "tests/support/test_main.h"

#include <QSignalSpy>
#include <QTest>

using namespace lumora;

namespace {

// Probes record their hook calls here in order, as "init lazy", "ready lazy" or "close lazy". The
// list is shared by all tests in the file, so comparisons against the whole of it hold only
// because init() empties it first.
QStringList g_log;

// Makes the registry's calls visible: each hook appends its name and the instance's tag to g_log.
// The tag tells apart instances of this one type, for example "one" and "two" in the putIfAbsent
// test.
class ProbeController : public Controller
{
    Q_OBJECT
public:
    explicit ProbeController(QString tag = {}) : tag(std::move(tag)) {}
    QString tag;
    void onInit() override { g_log << QStringLiteral("init ") + tag; }
    void onReady() override { g_log << QStringLiteral("ready ") + tag; }
    void onClose() override { g_log << QStringLiteral("close ") + tag; }
};

class OtherProbe : public Controller
{
    Q_OBJECT
};

} // namespace

class TestRegistryNavigator : public QObject
{
    Q_OBJECT

    ServiceRegistry &registry = ServiceRegistry::instance();
    // Registry and navigator are process-wide singletons, so entries, routes and the stack would
    // carry over from test to test without the resets in init().
    Navigator &navigator = Navigator::instance();

    // "/a" declares a lazy ProbeController; "/b" has no binding.
    void useRoutes()
    {
        // Installed anew before each test, because the deep-link test replaces this table with the
        // application's own when it builds an App.
        navigator.setRoutes({
            {QStringLiteral("/a"), QUrl(QStringLiteral("qrc:/A.qml")),
             [](ServiceRegistry &r, ServiceRegistry::RouteKey key) {
                 // Passing the route's key ties the entry to this opening of "/a", which is what
                 // lets the navigator's moves release it. The factory does not run here but at the
                 // first find().
                 r.lazyPut<ProbeController>([] { return new ProbeController(QStringLiteral("lazy")); }, key);
             }},
            {QStringLiteral("/b"), QUrl(QStringLiteral("qrc:/B.qml")), {}},
        });
    }

private slots:
    // Qt Test calls this before every test function and every data row.
    void init()
    {
        navigator.reset();
        registry.reset();
        // Objects queued with deleteLater() are destroyed now rather than in the middle of the
        // next test. The log is cleared after this, so nothing that the old probes record while
        // being taken down reaches the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_log.clear();
        useRoutes();
    }

    // onInit() runs inside put(), so the log is complete without an event loop. onReady() comes
    // later, which is why that check polls with QTRY_COMPARE, which spins the loop.
    void permanentEntryRunsInitAtOnceAndReadyLater()
    {
        // Given no route key, the entry belongs to no route and is permanent.
        auto *probe = registry.put(new ProbeController(QStringLiteral("p")));
        QCOMPARE(g_log, QStringList{QStringLiteral("init p")});
        QCOMPARE(registry.find<ProbeController>(), probe);
        QTRY_COMPARE(g_log, (QStringList{QStringLiteral("init p"), QStringLiteral("ready p")}));
        navigator.goTo(QStringLiteral("/b"));
        // Opening "/a" runs its lazyPut() for the same type, yet the lookup below still returns
        // the permanent probe and not a "lazy" one.
        navigator.goTo(QStringLiteral("/a"));
        QCOMPARE(registry.find<ProbeController>(), probe); // a route never releases a permanent entry
    }

    void lazyEntryIsFreshOnEachOpeningAndReleasedOnClose()
    {
        QVERIFY(navigator.goTo(QStringLiteral("/a")));
        QVERIFY(g_log.isEmpty()); // created on first lookup only
        // This lookup runs the factory. A QPointer is held because it turns null by itself once
        // the probe is destroyed; the second lookup must return the same instance.
        QPointer<ProbeController> first = registry.find<ProbeController>();
        QCOMPARE(registry.find<ProbeController>(), first.data());

        QVERIFY(navigator.goTo(QStringLiteral("/b")));
        QVERIFY(g_log.contains(QStringLiteral("close lazy")));
        QVERIFY(!registry.isRegistered<ProbeController>());
        // The close hook and the removal from the registry are done when goTo() returns; the
        // destruction itself is only waited for, with the event loop running.
        QTRY_VERIFY(first.isNull());

        QVERIFY(navigator.goTo(QStringLiteral("/a")));
        QVERIFY(registry.find<ProbeController>() != nullptr);
        // One init for each opening of "/a". The repeated find() during the first opening added
        // none.
        QCOMPARE(g_log.count(QStringLiteral("init lazy")), 2);
    }

    void replacingARouteWithItselfGivesFreshInstances()
    {
        navigator.goTo(QStringLiteral("/a"));
        QPointer<ProbeController> first = registry.find<ProbeController>();
        // Going to the route already shown still counts as leaving and reopening it, so the first
        // probe must die and the next lookup must build another.
        navigator.goTo(QStringLiteral("/a"));
        QTRY_VERIFY(first.isNull());
        QVERIFY(registry.find<ProbeController>() != nullptr);
    }

    void pushedRouteReleasesItsEntriesOnBack()
    {
        navigator.goTo(QStringLiteral("/b"));
        navigator.push(QStringLiteral("/a"), 42);
        QCOMPARE(navigator.currentRoute(), QStringLiteral("/a"));
        QCOMPARE(navigator.currentArgument().toInt(), 42);
        // Creates the lazy probe, so that back() has a live instance to release and not just a
        // declaration.
        registry.find<ProbeController>();
        navigator.back();
        QCOMPARE(navigator.currentRoute(), QStringLiteral("/b"));
        QVERIFY(!registry.isRegistered<ProbeController>());
        navigator.back(); // the last route stays
        QCOMPARE(navigator.stackNames(), QStringList{QStringLiteral("/b")});
    }

    void putIfAbsentKeepsTheFirstAndFollowsTheCurrentRoute()
    {
        navigator.goTo(QStringLiteral("/b"));
        auto *first = registry.putIfAbsent(new ProbeController(QStringLiteral("one")));
        // With an entry present the call hands back the registered instance. The second probe
        // never gets onInit(), so the log holds "init one" alone.
        auto *second = registry.putIfAbsent(new ProbeController(QStringLiteral("two")));
        QCOMPARE(second, first);
        QCOMPARE(g_log, QStringList{QStringLiteral("init one")});

        // Still alive while pages are pushed on top of its route...
        navigator.pushPage(QUrl(QStringLiteral("qrc:/Lumora/Page.qml")));
        // The route name of a bare page comes from its file: qrc:/Lumora/Page.qml gives "/Page".
        QCOMPARE(navigator.currentRoute(), QStringLiteral("/Page"));
        navigator.back();
        QVERIFY(registry.isRegistered<ProbeController>());
        // ...and released when its route goes.
        navigator.goTo(QStringLiteral("/a"));
        QVERIFY(g_log.contains(QStringLiteral("close one")));
    }

    void releaseRunsCloseHooksBeforeReady()
    {
        navigator.goTo(QStringLiteral("/a"));
        registry.find<ProbeController>();
        navigator.goTo(QStringLiteral("/b"));
        // The check is for something that must not happen, so it cannot poll; the wait gives a
        // pending ready call time to show up.
        QTest::qWait(20);
        QVERIFY(!g_log.contains(QStringLiteral("ready lazy"))); // closed before its frame
    }

    void currentRouteIsEmptyBeforeTheFirstRouteAndUnknownNamesAreIgnored()
    {
        QCOMPARE(navigator.currentRoute(), QString());
        // An unknown name returns false and leaves the stack untouched, here at depth 0.
        QVERIFY(!navigator.push(QStringLiteral("/nowhere")));
        QCOMPARE(navigator.depth(), 0);
        // goTo() replaces the route and must not emit pushed, which belongs to routes laid on top.
        // The refused empty name must not emit it either, so the count stays 0.
        QSignalSpy pushed(&navigator, &Navigator::pushed);
        navigator.goTo(QStringLiteral("/b"));
        QVERIFY(!navigator.goTo(QStringLiteral("")));
        QCOMPARE(navigator.currentRoute(), QStringLiteral("/b"));
        QCOMPARE(pushed.count(), 0);
    }

    void routeTableHoldsTheFourRoutesInOrder()
    {
        QStringList names;
        for (const auto &route : DesktopRouter::routes())
            names << route.name;
        // The comparison is exact in spelling and order, so adding, renaming or moving a route
        // means changing this list too.
        QCOMPARE(names, (QStringList{QStringLiteral("/"), QStringLiteral("/dektop-login"),
                                     QStringLiteral("/dektop-nav"), QStringLiteral("/dektop-course-videos")}));
    }

    // A link's fragment is pushed; links given at launch or while the start
    // gate shows wait until the gate has chosen its route.
    void deepLinkFragmentIsPushed_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("atLaunch");
        QTest::addColumn<QStringList>("stack");
        const QString login = QStringLiteral("/dektop-login");
        QTest::newRow("known route, at launch") << "lumora://open#/dektop-nav" << true
                                                << QStringList{login, "/dektop-nav"};
        QTest::newRow("known route, while the gate shows") << "lumora://open#/dektop-nav" << false
                                                           << QStringList{login, "/dektop-nav"};
        // A fragment that names no route is dropped, so the stack ends as if no link had been
        // given.
        QTest::newRow("unknown route") << "lumora://open#/nowhere" << true << QStringList{login};
        QTest::newRow("no fragment") << "lumora://open" << false << QStringList{login};
    }

    void deepLinkFragmentIsPushed()
    {
        QFETCH(QString, link);
        QFETCH(bool, atLaunch);
        QFETCH(QStringList, stack);
        // Declared before the App, which keeps a pointer to it, so that it is destroyed after the
        // App.
        DeepLinkSource links;
        if (atLaunch)
            links.deliver(QUrl(link)); // before the root exists
        App app(&links); // installs the real route table and listens
        navigator.goTo(QStringLiteral("/"));
        if (!atLaunch)
            links.deliver(QUrl(link));
        // The link is still held back here in every row, whether it was delivered before the App
        // existed or after "/" was opened.
        QCOMPARE(navigator.stackNames(), QStringList{QStringLiteral("/")});
        // Leaving "/" lets the waiting link through: "/dektop-nav" then lies on top of
        // "/dektop-login".
        navigator.goTo(QStringLiteral("/dektop-login")); // the gate's choice
        QCOMPARE(navigator.stackNames(), stack);
        // Later links go straight on top.
        links.deliver(QUrl(QStringLiteral("lumora://open#/dektop-nav")));
        QCOMPARE(navigator.stackNames().last(), QStringLiteral("/dektop-nav"));
    }
};

// The .moc include below is needed because classes with Q_OBJECT are defined in this .cpp file and
// not in a header.
LUMORA_TEST_GUILESS_MAIN(TestRegistryNavigator)
#include "tst_registry_navigator.moc"

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Connectivity: the Linux facility's reading of the interfaces and its
// change reports, the connectivity question of the data sources, and the
// monitor's toasts.

#include "core/localization.h"
#include "core/network/network_controller.h"
#include "core/network/network_mixin.h"
#include "core/routes/desktop_router.h"
#include "core/service_registry.h"
#include "host/linux_connectivity.h"
#include "tests/support/await.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_doubles.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <net/if.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// One interface folder as /sys/class/net shows it.
struct Iface {
    QString name;
    int type = 1; // ARPHRD_ETHER
    bool up = true;
    QByteArray operstate = "up";
    int carrier = 1; // -1: no carrier file
    QStringList extras; // sub-folders: wireless, phy80211, device, tun_flags (a file)
    // Not written to the tree. It reaches the code under test through withAddress(), as a separate
    // set of names.
    bool address = false;
};

// Each call replaces the whole tree, so `ifaces` must describe the complete state and not just a
// change. With an empty list the root folder itself would be gone afterwards.
void writeTree(const QString &root, const QList<Iface> &ifaces)
{
    QDir(root).removeRecursively();
    for (const Iface &i : ifaces) {
        const QDir dir(root + QLatin1Char('/') + i.name);
        QDir().mkpath(dir.path());
        // The lambda has to return void, because QVERIFY leaves its function with a plain return.
        auto put = [&](const char *file, const QByteArray &text) {
            QFile f(dir.filePath(QLatin1String(file)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The trailing newline imitates the kernel's files, so the reader has to trim before
            // it compares or converts.
            f.write(text + '\n');
        };
        // Type 772, the one loopback() uses, also sets the loopback flag. An interface that is up
        // with that type gets 0x1 | 0x8 | 0x2 and is written as "0xb"; an ordinary one that is
        // down gets "0x2".
        const int flags = (i.up ? IFF_UP : 0) | (i.type == 772 ? IFF_LOOPBACK : 0) | IFF_BROADCAST;
        put("type", QByteArray::number(i.type));
        put("flags", "0x" + QByteArray::number(flags, 16));
        put("operstate", i.operstate);
        // A negative carrier leaves the file out, so the reader must cope with its absence, as it
        // does for the wg0 and eth1 entries.
        if (i.carrier >= 0)
            put("carrier", QByteArray::number(i.carrier));
        for (const QString &extra : i.extras) {
            if (extra == QLatin1String("tun_flags"))
                put("tun_flags", "0x1001");
            else
                QDir().mkpath(dir.filePath(extra));
        }
    }
}

// The tree holds no addresses, so classify() takes these names as its second input. Both must be
// made from the same list to describe one machine.
QSet<QString> withAddress(const QList<Iface> &ifaces)
{
    QSet<QString> names;
    for (const Iface &i : ifaces)
        if (i.address)
            names << i.name;
    return names;
}

// Up, with a carrier and an address, and still no connection: a machine with only this interface
// has to report "none".
Iface loopback() { return {QStringLiteral("lo"), 772, true, "unknown", 1, {}, true}; }

} // namespace

// Lets the list be a test data column and be fetched again. The macro specialises a template of
// the global namespace, so it can't go inside the anonymous one above.
Q_DECLARE_METATYPE(QList<Iface>)

class TestConnectivity : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around every test function and every data row. Registry
    // and navigator are process-wide, so without this a controller or route would leak into the
    // next test.
    void init() { resetRegistryAndRoutes(); }
    void cleanup() { resetRegistryAndRoutes(); }

    void kindsFromInterfaces_data()
    {
        QTest::addColumn<QList<Iface>>("ifaces");
        QTest::addColumn<QStringList>("kinds");
        const Iface wifi{QStringLiteral("wlp2s0"), 1, true, "up", 1, {QStringLiteral("wireless")}, true};
        // Has a carrier but no address yet, and already counts as wifi.
        const Iface phyWifi{QStringLiteral("wlan0"), 1, true, "up", 1, {QStringLiteral("phy80211")}, false};
        const Iface cable{QStringLiteral("enp3s0"), 1, true, "up", 1, {QStringLiteral("device")}, true};
        // The reverse case: the address is still there but the link is down, so the address alone
        // must not count.
        const Iface unplugged{QStringLiteral("enp3s0"), 1, true, "down", 0, {QStringLiteral("device")}, true};
        const Iface adminDown{QStringLiteral("eth1"), 1, false, "down", -1, {QStringLiteral("device")}, false};
        // With no carrier file and an "unknown" state, the address is the one sign left that the
        // link is in use.
        const Iface wg{QStringLiteral("wg0"), 65534, true, "unknown", -1, {}, true};
        const Iface tun{QStringLiteral("tun0"), 65534, true, "unknown", 1, {QStringLiteral("tun_flags")}, true};
        const Iface ppp{QStringLiteral("ppp0"), 512, true, "unknown", 1, {}, true};
        // Same type as a network card but without a device folder, which is what makes it "other"
        // instead of "ethernet".
        const Iface bridge{QStringLiteral("docker0"), 1, true, "up", 1, {}, true};
        const Iface dormant{QStringLiteral("wlan1"), 1, true, "dormant", 0, {QStringLiteral("wireless")}, false};
        const QStringList none{QStringLiteral("none")};
        QTest::newRow("loopback only") << QList<Iface>{loopback()} << none;
        QTest::newRow("wifi") << QList<Iface>{loopback(), wifi} << QStringList{"wifi"};
        QTest::newRow("wifi by phy80211, carrier only") << QList<Iface>{phyWifi} << QStringList{"wifi"};
        QTest::newRow("ethernet") << QList<Iface>{loopback(), cable} << QStringList{"ethernet"};
        QTest::newRow("cable out, static address kept") << QList<Iface>{loopback(), unplugged} << none;
        QTest::newRow("switched off") << QList<Iface>{adminDown} << none;
        QTest::newRow("wireguard, address only") << QList<Iface>{wg} << QStringList{"vpn"};
        // The kinds come in a fixed order and not in that of the interfaces: tun0 precedes wlp2s0
        // both in the list and by name, yet "wifi" is first.
        QTest::newRow("wifi and tun") << QList<Iface>{tun, wifi} << QStringList{"wifi", "vpn"};
        QTest::newRow("ppp") << QList<Iface>{ppp} << QStringList{"vpn"};
        QTest::newRow("bridge") << QList<Iface>{bridge} << QStringList{"other"};
        QTest::newRow("wifi not associated") << QList<Iface>{loopback(), dormant} << none;
        // Two cards of the same kind give a single entry.
        QTest::newRow("two cards, one kind")
            << QList<Iface>{cable, Iface{QStringLiteral("enp4s0"), 1, true, "up", 1, {QStringLiteral("device")}, false}}
            << QStringList{"ethernet"};
    }
    void kindsFromInterfaces()
    {
        QFETCH(QList<Iface>, ifaces);
        QFETCH(QStringList, kinds);
        QTemporaryDir dir;
        writeTree(dir.path(), ifaces);
        QCOMPARE(LinuxConnectivity::classify(dir.path(), withAddress(ifaces)), kinds);
    }

    void changesAreGatheredAndReportedOnce()
    {
        QTemporaryDir dir;
        QList<Iface> ifaces{loopback(), {QStringLiteral("wlan0"), 1, true, "up", 1, {QStringLiteral("wireless")}, true}};
        writeTree(dir.path(), ifaces);
        // The address source captures `ifaces` by reference, so the edits below are seen at the
        // next recheck. The list has to outlive the object for that reason.
        LinuxConnectivity connectivity(dir.path(), [&] { return withAddress(ifaces); }, false);
        QSignalSpy changed(&connectivity, &Connectivity::connectivityChanged);

        // State, carrier and address all change together, and the tree is rewritten in full before
        // any recheck is asked for, so no half-changed state is reported.
        ifaces[1].operstate = "down";
        ifaces[1].carrier = 0;
        ifaces[1].address = false;
        writeTree(dir.path(), ifaces);
        for (int i = 0; i < 5; ++i)
            connectivity.scheduleRecheck(); // a burst of netlink messages
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toStringList(), QStringList{QStringLiteral("none")});

        // Nothing new: nothing reported.
        connectivity.scheduleRecheck();
        // Two debounce periods are long enough for the pending recheck to run, so an unchanged
        // count means it ran and stayed silent.
        QTest::qWait(LinuxConnectivity::debounceMs * 2);
        QCOMPARE(changed.size(), 1);
    }

    // An unreadable interface list ends in an error and not in "none", which keeps "offline" and
    // "can't tell" apart for the caller.
    void missingInterfaceListFailsTheCheck()
    {
        LinuxConnectivity connectivity(QStringLiteral("/nonexistent/net"), {}, false);
        QVERIFY(finish(connectivity.checkConnectivity()).error);
    }

    // Runs against the real interfaces, so it can only check that the answer is well formed: at
    // least one kind, each of them known.
    void thisMachine()
    {
        LogCapture log;
        LinuxConnectivity connectivity;
        const auto kinds = finish(connectivity.checkConnectivity());
        QVERIFY(kinds.value && !kinds.value->isEmpty());
        // A new kind in classify() has to be added here too, or this test fails on machines that
        // have such an interface.
        const QStringList known{"wifi", "ethernet", "vpn", "other", "none"};
        for (const QString &kind : *kinds.value)
            QVERIFY(known.contains(kind));
        QVERIFY(!log.contains(QStringLiteral("not watched")));
    }

    void isConnected_data()
    {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<bool>("failCheck");
        QTest::addColumn<bool>("connected");
        QTest::newRow("wifi") << QStringList{"wifi"} << false << true;
        QTest::newRow("none") << QStringList{"none"} << false << false;
        // A "none" anywhere in the list wins, even beside a working kind.
        QTest::newRow("none beside ethernet") << QStringList{"ethernet", "none"} << false << false;
        // A failed check counts as connected whatever the kinds say, so the request goes out and
        // its own result decides.
        QTest::newRow("facility fails: let the request tell") << QStringList{"none"} << true << true;
    }
    void isConnected()
    {
        QFETCH(QStringList, kinds);
        QFETCH(bool, failCheck);
        QFETCH(bool, connected);
        FakeConnectivity connectivity;
        connectivity.kinds = kinds;
        connectivity.failCheck = failCheck;
        NetworkMixin mixin(&connectivity);
        // The value is optional and an empty one equals neither true nor false, so a check that
        // ended without an answer fails every row.
        QCOMPARE(finish(mixin.isConnected()).value, connected);
    }

    // Toasts: none while no screen is shown, one per report with "none".
    void monitorToasts()
    {
        FakeConnectivity connectivity;
        connectivity.kinds = {QStringLiteral("none")}; // started offline
        QStringList toasts;
        LogCapture log;
        auto *controller = new NetworkController(&connectivity);
        // Set before the controller is registered, so that every report from the start lands in
        // `toasts`.
        controller->setErrorToast([&](const QString &m) { toasts << m; });
        ServiceRegistry::instance().put(controller);
        // The first check is answered asynchronously, so the log line is awaited. Only after it
        // does the empty toast list prove something.
        QTRY_VERIFY(log.contains(QStringLiteral("No internet connection")));
        QVERIFY(toasts.isEmpty());
        QCOMPARE(log.linesStartingWith(QStringLiteral("Connectivity Status: ")),
                 QStringList{QStringLiteral("Connectivity Status: [none]")});

        // From here on a screen is shown. The offline state found earlier is not made up for with
        // a late toast.
        Navigator::instance().goTo(RouteNames::nav);
        connectivity.change({QStringLiteral("wifi")});
        QVERIFY(toasts.isEmpty()); // nothing when it comes back
        connectivity.change({QStringLiteral("none")});
        // This report follows another offline one and still gives a toast: each report with "none"
        // counts, not just the change from online to offline.
        connectivity.change({QStringLiteral("ethernet"), QStringLiteral("none")});
        QCOMPARE(toasts, QStringList(2, Localization::instance().tr(QStringLiteral("noInternet"))));

        // After onClose() further reports must be ignored, so the count stays at two.
        controller->onClose();
        connectivity.change({QStringLiteral("none")});
        QCOMPARE(toasts.size(), 2);
    }

    void failedInitialCheckStillWatches()
    {
        FakeConnectivity connectivity;
        connectivity.failCheck = true;
        QStringList toasts;
        LogCapture log;
        auto *controller = new NetworkController(&connectivity);
        controller->setErrorToast([&](const QString &m) { toasts << m; });
        ServiceRegistry::instance().put(controller);
        // The failure is logged and doesn't end the monitoring: the change reported below still
        // gives its toast.
        QTRY_VERIFY(log.contains(QStringLiteral("Couldn't check connectivity status: connectivity check failed")));
        Navigator::instance().goTo(RouteNames::login);
        connectivity.change({QStringLiteral("none")});
        QCOMPARE(toasts.size(), 1);
    }

private:
    static void resetRegistryAndRoutes()
    {
        Navigator::instance().reset();
        ServiceRegistry::instance().reset();
        // Routes are set after both resets, so the goTo() calls in the tests find them in place.
        Navigator::instance().setRoutes(DesktopRouter::routes());
    }
};

LUMORA_TEST_MAIN(TestConnectivity)
#include "tst_connectivity.moc"

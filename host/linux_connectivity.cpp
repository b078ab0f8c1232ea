// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "host/linux_connectivity.h"

#include "core/utils/logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QtDebug>

#include <cerrno>
#include <cstring>
#include <stdexcept>

// <net/if.h> before the kernel headers, which defer to it.
#include <net/if.h>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <linux/if_arp.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>

namespace lumora {

namespace {

// Turns the kernel's interface files and address list into an ordered list of connection kinds and
// signals when that list changes. The constructor stores a starting list before it opens the
// netlink socket. From then on a kernel message drains the socket and restarts a timer, whose
// time-out reads everything again and emits only on a difference. A direct check reads the same
// sources at once and leaves the last reported list alone.
QByteArray readSmall(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(256).trimmed();
}

qint64 readNumber(const QString &path, qint64 fallback)
{
    const QByteArray text = readSmall(path);
    bool ok = false;
    // The kernel writes flags in hex and most other numbers in decimal: "0x1003" gives 4099, "1"
    // gives 1. Empty text from a missing file fails to parse and yields the fallback.
    const qint64 value = text.startsWith("0x") ? text.mid(2).toLongLong(&ok, 16) : text.toLongLong(&ok, 10);
    return ok ? value : fallback;
}

// The order of the reported list. classify copies kinds out by walking this list, so a new kind
// from kindOf must be added here too or it is dropped.
const QStringList kKindOrder{QStringLiteral("wifi"), QStringLiteral("ethernet"), QStringLiteral("vpn"),
                             QStringLiteral("other")};

// The order of the tests matters. A wireless card also has the Ethernet type and a device folder,
// so wifi is decided first.
QString kindOf(const QDir &dir, const QString &name)
{
    if (dir.exists(QStringLiteral("wireless")) || dir.exists(QStringLiteral("phy80211")))
        return QStringLiteral("wifi");
    const qint64 type = readNumber(dir.filePath(QStringLiteral("type")), -1);
    for (const char *prefix : {"tun", "tap", "wg", "ppp"})
        if (name.startsWith(QLatin1String(prefix)))
            return QStringLiteral("vpn");
    // Catches tunnels whose names carry none of the prefixes above, such as a renamed tun device.
    if (type == ARPHRD_NONE || type == ARPHRD_PPP || dir.exists(QStringLiteral("tun_flags")))
        return QStringLiteral("vpn");
    // A physical Ethernet card has a device behind it; bridges, veth pairs
    // and other virtual links do not.
    if (type == ARPHRD_ETHER && dir.exists(QStringLiteral("device")))
        return QStringLiteral("ethernet");
    return QStringLiteral("other");
}

} // namespace

LinuxConnectivity::LinuxConnectivity(QObject *parent)
    : LinuxConnectivity(QStringLiteral("/sys/class/net"), &LinuxConnectivity::interfacesWithAddress, true, parent)
{
}

LinuxConnectivity::LinuxConnectivity(QString sysfsRoot, AddressLister addresses, bool watchNetlink, QObject *parent)
    : Connectivity(parent), m_sysfsRoot(std::move(sysfsRoot)), m_addresses(std::move(addresses))
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMs);
    connect(&m_debounce, &QTimer::timeout, this, &LinuxConnectivity::recheck);
    try {
        // If this throws, the list stays empty. classify never returns an empty list, so the first
        // recheck that succeeds differs from it and is reported.
        m_lastReported = currentKinds();
    } catch (const std::exception &) {
        // Reported by the first check.
    }
    if (watchNetlink)
        openNetlink();
}

LinuxConnectivity::~LinuxConnectivity()
{
    if (m_netlink >= 0)
        ::close(m_netlink);
}

QStringList LinuxConnectivity::classify(const QString &sysfsRoot, const QSet<QString> &interfacesWithAddress)
{
    const QDir root(sysfsRoot);
    // A missing tree is an error; a tree without a usable interface is the ordinary answer "none".
    if (!root.exists())
        throw std::runtime_error("no network interface list at " + sysfsRoot.toStdString());
    QSet<QString> kinds;
    for (const QString &name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        const QDir dir(root.filePath(name));
        const qint64 flags = readNumber(dir.filePath(QStringLiteral("flags")), 0);
        const qint64 type = readNumber(dir.filePath(QStringLiteral("type")), -1);
        // A flags file that cannot be read counts as 0, so the interface is taken as not up and
        // skipped.
        if (!(flags & IFF_UP) || (flags & IFF_LOOPBACK) || type == ARPHRD_LOOPBACK)
            continue;
        const QByteArray operstate = readSmall(dir.filePath(QStringLiteral("operstate")));
        // Other states go on to the next test, among them "unknown", which many virtual interfaces
        // report while they work.
        if (operstate == "down" || operstate == "lowerlayerdown" || operstate == "notpresent")
            continue;
        const bool carrier = readNumber(dir.filePath(QStringLiteral("carrier")), 0) == 1;
        // Either sign is enough: a plugged cable counts before it has an address, and a tunnel
        // with an address counts without a carrier.
        if (!carrier && !interfacesWithAddress.contains(name))
            continue;
        // A set, so two Ethernet cards yield "ethernet" once.
        kinds.insert(kindOf(dir, name));
    }
    QStringList ordered;
    for (const QString &kind : kKindOrder)
        if (kinds.contains(kind))
            ordered << kind;
    if (ordered.isEmpty())
        ordered << QStringLiteral("none");
    return ordered;
}

QSet<QString> LinuxConnectivity::interfacesWithAddress()
{
    QSet<QString> names;
    ifaddrs *list = nullptr;
    // On failure the set is empty, and classify then goes by the carrier alone.
    if (::getifaddrs(&list) != 0)
        return names;
    for (ifaddrs *a = list; a; a = a->ifa_next) {
        // getifaddrs lists interfaces without an address too, with a null ifa_addr.
        if (!a->ifa_addr || !a->ifa_name)
            continue;
        if (a->ifa_addr->sa_family == AF_INET) {
            const auto *in = reinterpret_cast<const sockaddr_in *>(a->ifa_addr);
            const quint32 ip = ntohl(in->sin_addr.s_addr);
            if ((ip & 0xFFFF0000u) == 0xA9FE0000u) // 169.254/16: no DHCP answered
                continue;
        } else if (a->ifa_addr->sa_family == AF_INET6) {
            const auto *in6 = reinterpret_cast<const sockaddr_in6 *>(a->ifa_addr);
            if (IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr))
                continue;
        } else {
            // Linux also lists a packet-level entry per interface; counting those would make every
            // interface look addressed.
            continue;
        }
        names.insert(QString::fromLocal8Bit(a->ifa_name));
    }
    ::freeifaddrs(list);
    return names;
}

QStringList LinuxConnectivity::currentKinds() const
{
    // Calling an empty std::function would throw, so no lister means no addresses.
    return classify(m_sysfsRoot, m_addresses ? m_addresses() : QSet<QString>());
}

QCoro::Task<QStringList> LinuxConnectivity::checkConnectivity()
{
    // Nothing is awaited, so the work is done within the call; an exception from currentKinds
    // reaches whoever awaits the task.
    co_return currentKinds();
}

void LinuxConnectivity::openNetlink()
{
    // Non-blocking, because drainNetlink reads until nothing is left and would otherwise hang the
    // event loop. Close-on-exec keeps the descriptor out of child processes.
    m_netlink = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (m_netlink < 0) {
        qCInfo(lcNet).noquote() << "Connectivity changes are not watched: netlink socket:" << std::strerror(errno);
        return;
    }
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    // Link changes plus IPv4 and IPv6 address changes, the inputs classify depends on.
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
    if (::bind(m_netlink, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        qCInfo(lcNet).noquote() << "Connectivity changes are not watched: netlink bind:" << std::strerror(errno);
        ::close(m_netlink);
        // Keeps the destructor from closing the descriptor a second time.
        m_netlink = -1;
        return;
    }
    m_notifier = new QSocketNotifier(m_netlink, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LinuxConnectivity::drainNetlink);
}

void LinuxConnectivity::drainNetlink()
{
    // The messages only say that something changed; the interface tree is
    // read again afterwards.
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::recv(m_netlink, buffer, sizeof buffer, 0);
        if (n > 0)
            continue;
        if (n < 0 && errno == EINTR)
            continue;
        break; // EAGAIN: drained; ENOBUFS: overrun, a recheck covers it
    }
    scheduleRecheck();
}

void LinuxConnectivity::scheduleRecheck()
{
    // Starting a running timer restarts it, so a burst of messages leads to one recheck, 250 ms
    // after the last of them.
    m_debounce.start();
}

void LinuxConnectivity::recheck()
{
    QStringList kinds;
    try {
        kinds = currentKinds();
    } catch (const std::exception &e) {
        qCInfo(lcNet).noquote() << "Couldn't check connectivity status: " + QString::fromUtf8(e.what());
        // The last reported list is kept, so a failed read is not announced as a lost connection.
        return;
    }
    if (kinds == m_lastReported)
        return;
    m_lastReported = kinds;
    emit connectivityChanged(kinds);
}

} // namespace lumora

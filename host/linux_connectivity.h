// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/platform/connectivity.h"

#include <QSet>
#include <QStringList>
#include <QTimer>
#include <functional>

class QSocketNotifier;

namespace lumora {

// The connection kinds from the kernel's view of the network interfaces:
// "wifi", "ethernet", "vpn", "other", or "none" when no usable interface
// (up, not loopback, with an address or a carrier) exists. Changes come from
// a netlink route socket, gathered for a moment and reported only when the
// list differs from the last one reported.
class LinuxConnectivity : public Connectivity
{
    Q_OBJECT
public:
    using AddressLister = std::function<QSet<QString>()>;
    static constexpr int debounceMs = 250;

    explicit LinuxConnectivity(QObject *parent = nullptr);
    // Tests: another interface tree and address source, without netlink.
    LinuxConnectivity(QString sysfsRoot, AddressLister addresses, bool watchNetlink, QObject *parent = nullptr);
    ~LinuxConnectivity() override;

    QCoro::Task<QStringList> checkConnectivity() override;

    // Throws std::runtime_error when the interfaces cannot be listed.
    QStringList currentKinds() const;
    // The kinds of the usable interfaces under `sysfsRoot` (one folder per
    // interface, as /sys/class/net has them).
    static QStringList classify(const QString &sysfsRoot, const QSet<QString> &interfacesWithAddress);
    // Names of the interfaces that hold an address other than link-local.
    static QSet<QString> interfacesWithAddress();

    // Something may have changed: look again after the debounce interval.
    void scheduleRecheck();

private:
    void openNetlink();
    void drainNetlink();
    void recheck();

    QString m_sysfsRoot;
    AddressLister m_addresses;
    int m_netlink = -1;
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_debounce;
    QStringList m_lastReported;
};

} // namespace lumora

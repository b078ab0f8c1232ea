// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "host/screen_saver_inhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <qcoro/qcorosignal.h>

namespace lumora {

QCoro::Task<bool> ScreenSaverInhibitor::enable(QString *reason)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        *reason = QStringLiteral("no session bus");
        co_return false;
    }
    // A plain method call: QDBusInterface would first introspect the service
    // synchronously, blocking start-up where no such service answers.
    QDBusMessage inhibit = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("Inhibit"));
    inhibit << QStringLiteral("lumora") << QStringLiteral("Playing course lessons");
    QDBusPendingCallWatcher watcher(bus.asyncCall(inhibit));
    if (!watcher.isFinished())
        co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    QDBusPendingReply<uint> reply = watcher;
    if (reply.isError()) {
        *reason = reply.error().message();
        co_return false;
    }
    m_cookie = reply.value(); // the inhibition ends with the process
    co_return true;
}

} // namespace lumora

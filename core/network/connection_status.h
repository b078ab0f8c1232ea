// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace lumora {

// Whether the server answers, as the requests find it: offline from the
// first request that got no answer (or the device reporting no connection)
// until the next one that got any answer. While offline the screens show
// what was kept from earlier answers, and the shell says since when.
class ConnectionStatus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool offline READ offline NOTIFY offlineChanged)
    Q_PROPERTY(QDateTime offlineSince READ offlineSince NOTIFY offlineChanged)
    // "Offline since <time>, showing the last saved data", in the current
    // language; empty while online.
    Q_PROPERTY(QString offlineText READ offlineText NOTIFY offlineChanged)
public:
    // How often the server is asked again while offline.
    static constexpr int probeIntervalMs = 30000;

    static ConnectionStatus &instance();
    static ConnectionStatus *create(QQmlEngine *, QJSEngine *);

    bool offline() const { return m_offline; }
    QDateTime offlineSince() const { return m_since; }
    QString offlineText() const;

    // A request got an answer (any status).
    void reportAnswered();
    // A request got none after its tries, or the device has no connection.
    // `since`: when the server was last asked in vain (now when not given).
    void reportUnreachable(const QDateTime &since = {});
    // One try of a request got no answer; more tries may follow. Not yet
    // offline, but whoever waits on the server may stop waiting.
    void reportTryFailed() { emit tryFailed(); }
    // The device reports a usable connection again: worth asking the server.
    void reportConnectivityBack();
    // After the connection came back and pending actions were sent: every
    // screen loads its data again.
    void requestRefresh() { emit refreshRequested(); }

    // Tests: online, no timer.
    void reset();

signals:
    void offlineChanged();
    // Offline -> online. The session reloads the profile, sends what waited
    // and then asks for a refresh.
    void reconnected();
    // While offline: time to ask the server whether it answers again.
    void probeWanted();
    void refreshRequested();
    void tryFailed();

private:
    ConnectionStatus();

    bool m_offline = false;
    QDateTime m_since;
    QTimer m_probe;
};

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/network/connection_status.h"

#include "core/localization.h"
#include "core/utils/logging.h"

#include <QLocale>
#include <QQmlEngine>
#include <QtDebug>

namespace lumora {

// Turns the outcomes of requests into one offline flag with a start time, shared by C++ and QML.
// reportUnreachable() sets the flag and starts a timer that emits probeWanted() every 30 seconds;
// reportAnswered() clears the flag and stops the timer. Only a change of state emits
// offlineChanged().
ConnectionStatus::ConnectionStatus()
{
    m_probe.setInterval(probeIntervalMs);
    connect(&m_probe, &QTimer::timeout, this, &ConnectionStatus::probeWanted);
}

ConnectionStatus &ConnectionStatus::instance()
{
    static ConnectionStatus status;
    return status;
}

ConnectionStatus *ConnectionStatus::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

QString ConnectionStatus::offlineText() const
{
    if (!m_offline)
        return {};
    const QLocale locale(Localization::instance().locale());
    // The time alone today; the date too from an earlier day.
    const QString when = m_since.date() == QDate::currentDate() ? locale.toString(m_since.time(), QLocale::ShortFormat)
                                                                : locale.toString(m_since, QLocale::ShortFormat);
    return Localization::instance().tr(QStringLiteral("offlineSince")).arg(when);
}

void ConnectionStatus::reportAnswered()
{
    if (!m_offline)
        return;
    // Cleared before the signals, so a handler that reads offline() already sees false.
    m_offline = false;
    m_since = {};
    m_probe.stop();
    qCInfo(lcNet).noquote() << "The server answers again";
    emit offlineChanged();
    emit reconnected();
}

void ConnectionStatus::reportUnreachable(const QDateTime &since)
{
    // Later failures keep the first time: offline since 10:00, a report at 10:05 still leaves
    // 10:00.
    if (m_offline)
        return;
    m_offline = true;
    m_since = since.isValid() ? since : QDateTime::currentDateTime();
    m_probe.start();
    qCInfo(lcNet).noquote() << "Offline: showing the answers kept from earlier";
    emit offlineChanged();
}

void ConnectionStatus::reportConnectivityBack()
{
    // A device connection does not prove that the server answers, so this asks for a probe and
    // leaves the flag set.
    if (m_offline)
        emit probeWanted();
}

void ConnectionStatus::reset()
{
    m_probe.stop();
    // Remembered before the flag is cleared; reconnected() is not emitted on this path.
    const bool changed = m_offline;
    m_offline = false;
    m_since = {};
    if (changed)
        emit offlineChanged();
}

} // namespace lumora

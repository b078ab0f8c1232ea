// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QStringList>
#include <qcoro/qcorotask.h>

namespace lumora {

// The platform's view of the network: the current connection kinds
// ("wifi", "ethernet", "vpn", "other", or "none" when nothing usable is up)
// and their changes. One shared instance for the whole program.
class Connectivity : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // May throw when the platform cannot be asked.
    virtual QCoro::Task<QStringList> checkConnectivity() = 0;

signals:
    void connectivityChanged(const QStringList &kinds);
};

} // namespace lumora

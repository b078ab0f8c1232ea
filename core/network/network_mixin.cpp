// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/network/network_mixin.h"

#include "core/platform/connectivity.h"
#include "core/utils/logging.h"

#include <QtDebug>

namespace lumora {

// Asks the platform for its connection kinds on every call, caching nothing, and answers false
// only when they include "none". A null facility, a thrown std::exception and an empty list all
// give true.
QCoro::Task<bool> NetworkMixin::isConnected() const
{
    if (!m_connectivity)
        co_return true;
    QStringList kinds;
    try {
        kinds = co_await m_connectivity->checkConnectivity();
    } catch (const std::exception &e) {
        qCInfo(lcNet).noquote() << "Couldn't check connectivity status: " + QString::fromUtf8(e.what());
        co_return true;
    }
    co_return !kinds.contains(QStringLiteral("none"));
}

} // namespace lumora

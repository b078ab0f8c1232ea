// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/network/network_controller.h"

#include "core/network/connection_status.h"

#include "core/localization.h"
#include "core/platform/connectivity.h"
#include "core/routes/navigator.h"
#include "core/utils/logging.h"
#include "core/utils/toast_utils.h"

#include <QPointer>
#include <QtDebug>

namespace lumora {

// Turns platform connectivity reports into app-wide state. The first check and each later change
// signal both end in updateConnectionStatus(), which logs the kinds, tells ConnectionStatus
// whether the network is back or gone, and may raise a toast. Without a Connectivity, onInit()
// does nothing and the controller stays idle.
NetworkController::NetworkController(Connectivity *connectivity, QObject *parent)
    : Controller(parent), m_connectivity(connectivity), m_showError(&ToastUtils::showError)
{
}

void NetworkController::onInit()
{
    if (!m_connectivity)
        return;
    initialCheck();
    m_subscription = connect(m_connectivity, &Connectivity::connectivityChanged, this,
                             &NetworkController::updateConnectionStatus);
}

void NetworkController::onClose()
{
    // Also fine when onInit() returned early: disconnecting an empty connection handle does
    // nothing.
    disconnect(m_subscription);
}

QCoro::Task<> NetworkController::initialCheck()
{
    // The controller can be closed or deleted while the check is suspended, so the result goes
    // through this guarded pointer afterwards instead of through members.
    QPointer<NetworkController> self(this);
    QStringList kinds;
    try {
        kinds = co_await m_connectivity->checkConnectivity();
    } catch (const std::exception &e) {
        qCInfo(lcNet).noquote() << "Couldn't check connectivity status: " + QString::fromUtf8(e.what());
        co_return;
    }
    if (self && !self->isClosed())
        self->updateConnectionStatus(kinds);
}

void NetworkController::updateConnectionStatus(const QStringList &kinds)
{
    qCInfo(lcNet).noquote() << "Connectivity Status: [" + kinds.join(QStringLiteral(", ")) + "]";
    qCInfo(lcNet).noquote() << kinds.join(QStringLiteral(" "));
    // One "none" anywhere in the list means offline; an empty list counts as online.
    if (!kinds.contains(QStringLiteral("none"))) {
        // Worth asking the server again if it was out of reach.
        ConnectionStatus::instance().reportConnectivityBack();
        return;
    }
    qCInfo(lcNet).noquote() << "No internet connection";
    ConnectionStatus::instance().reportUnreachable();
    // During start-up no screen is shown yet: the first check stays silent.
    if (!Navigator::instance().currentRoute().isEmpty())
        m_showError(Localization::instance().tr(QStringLiteral("noInternet")));
}

} // namespace lumora

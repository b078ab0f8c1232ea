// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/app.h"

#include "core/platform/deep_link_source.h"
#include "core/routes/desktop_router.h"

#include <QUrl>

namespace lumora {

App::App(DeepLinkSource *deepLinks, QObject *parent)
    : QObject(parent), m_deepLinks(deepLinks)
{
    Navigator::instance().setRoutes(DesktopRouter::routes());
    if (!m_deepLinks)
        return;
    m_subscription = connect(m_deepLinks, &DeepLinkSource::linkReceived, this, [](const QUrl &link) {
        // A fragment that names no route is ignored by the navigator
        // with one diagnostic line.
        Navigator::instance().push(routeOfLink(link));
    });
    // Links (one given at launch, or handed over early) wait until the
    // start gate has chosen its route: pushed before that, the gate's
    // move would wipe them.
    auto startWhenGateLeft = [this] {
        const QString route = Navigator::instance().currentRoute();
        if (route.isEmpty() || route == RouteNames::userState || !m_subscription)
            return false;
        m_deepLinks->start();
        return true;
    };
    if (!startWhenGateLeft())
        m_gateWatch = connect(&Navigator::instance(), &Navigator::currentRouteChanged, this, [this, startWhenGateLeft] {
            if (startWhenGateLeft())
                disconnect(m_gateWatch);
        });
}

App::~App()
{
    disconnect(m_gateWatch);
    if (m_subscription) {
        disconnect(m_subscription);
        if (m_deepLinks)
            m_deepLinks->stop();
    }
}

QString App::routeOfLink(const QUrl &link)
{
    return link.fragment(QUrl::FullyDecoded);
}

} // namespace lumora

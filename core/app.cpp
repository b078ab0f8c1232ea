#include "core/app.h"

#include "core/platform/deep_link_source.h"
#include "core/routes/desktop_router.h"

#include <QUrl>

namespace lumora {

App::App(DeepLinkSource *deepLinks, QObject *parent)
    : QObject(parent), m_deepLinks(deepLinks)
{
    Navigator::instance().setRoutes(DesktopRouter::routes());
    if (m_deepLinks) {
        m_subscription = connect(m_deepLinks, &DeepLinkSource::linkReceived, this, [](const QUrl &link) {
            // A fragment that names no route is ignored by the navigator
            // with one diagnostic line.
            Navigator::instance().push(routeOfLink(link));
        });
        m_deepLinks->start();
    }
}

App::~App()
{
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

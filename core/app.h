// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

namespace lumora {

class DeepLinkSource;

// The application root's behaviour: the route table and the deep-link
// subscription. Its view is AppRoot.qml.
class App : public QObject
{
    Q_OBJECT
public:
    explicit App(DeepLinkSource *deepLinks, QObject *parent = nullptr);
    ~App() override;

    // A link's fragment names the route to push.
    static QString routeOfLink(const QUrl &link);

private:
    DeepLinkSource *m_deepLinks;
    QMetaObject::Connection m_subscription;
    QMetaObject::Connection m_gateWatch;
};

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/service_registry.h"

#include <QList>
#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
#include <functional>

namespace lumora {

// A named route: its screen and the binding that declares the route's lazy
// registry entries each time the route opens.
struct RouteDefinition {
    QString name;
    QUrl screen;
    std::function<void(ServiceRegistry &, ServiceRegistry::RouteKey)> binding;
};

// Owns the route stack. The QML StackView in the root mirrors it through the
// replaced / pushed / popped signals; entries tied to a route are released
// here when that route leaves the stack.
class Navigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString currentRoute READ currentRoute NOTIFY currentRouteChanged)
    Q_PROPERTY(int depth READ depth NOTIFY currentRouteChanged)
public:
    static Navigator &instance();
    static Navigator *create(QQmlEngine *, QJSEngine *);

    void setRoutes(QList<RouteDefinition> routes);
    const QList<RouteDefinition> &routes() const { return m_routes; }

    // Replace the whole stack with a route.
    Q_INVOKABLE bool goTo(const QString &name, const QVariant &argument = {});
    // Put a named route on top.
    Q_INVOKABLE bool push(const QString &name, const QVariant &argument = {});
    // Put a page that is not a named route on top; its name is "/" + the
    // file's base name. Views name the page by its entry in Pages.
    Q_INVOKABLE void pushPage(int page, const QVariantMap &properties = {});
    void pushPage(const QUrl &page, const QVariantMap &properties = {});
    Q_INVOKABLE void back();

    // Empty before the first route is shown.
    QString currentRoute() const;
    QVariant currentArgument() const;
    ServiceRegistry::RouteKey currentRouteKey() const;
    int depth() const { return int(m_stack.size()); }
    QStringList stackNames() const;

    // Tests only: empty stack, no routes shown.
    void reset();

signals:
    void currentRouteChanged();
    // For the view: the page to show and the properties to give it.
    void replaced(const QUrl &page, const QVariantMap &properties);
    void pushed(const QUrl &page, const QVariantMap &properties);
    void popped();

private:
    struct Token {};
public:
    explicit Navigator(Token) {}
private:
    struct Entry {
        ServiceRegistry::RouteKey key;
        QString name;
        QUrl page;
        QVariantMap properties;
    };

    const RouteDefinition *route(const QString &name) const;
    Entry open(const RouteDefinition &route, const QVariant &argument);

    QList<RouteDefinition> m_routes;
    QList<Entry> m_stack;
    ServiceRegistry::RouteKey m_nextKey = 1;
};

} // namespace lumora

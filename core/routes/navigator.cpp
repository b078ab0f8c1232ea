// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/routes/navigator.h"

#include "core/routes/pages.h"
#include "core/utils/logging.h"

#include <QFileInfo>
#include <QJSEngine>
#include <QTimer>
#include <QtDebug>

namespace lumora {

// Keeps the stack of open pages and ties registry entries to it through keys. goTo() and push()
// look up a named route, let open() take a fresh key and run the binding, then signal the view;
// pushPage() skips lookup and binding. Leaving the stack, through back(), goTo() or reset(),
// releases whatever was registered under that key. Keys count up from 1 and are not reused, so two
// openings of one route never share entries.
Navigator &Navigator::instance()
{
    static Navigator navigator{Token{}};
    // Runs once, on the first call, so the registry can ask which route is on top without
    // depending on Navigator.
    static const bool wired = [] {
        ServiceRegistry::instance().setCurrentRouteProvider([] { return navigator.currentRouteKey(); });
        return true;
    }();
    Q_UNUSED(wired);
    return navigator;
}

Navigator *Navigator::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void Navigator::setRoutes(QList<RouteDefinition> routes)
{
    m_routes = std::move(routes);
}

const RouteDefinition *Navigator::route(const QString &name) const
{
    for (const auto &r : m_routes)
        if (r.name == name)
            return &r;
    // A found pointer refers into m_routes and stays valid only until setRoutes() replaces the
    // list.
    return nullptr;
}

Navigator::Entry Navigator::open(const RouteDefinition &r, const QVariant &argument)
{
    Entry entry{m_nextKey++, r.name, r.screen, {}};
    if (argument.isValid())
        entry.properties.insert(QStringLiteral("routeArgument"), argument);
    // The entry is not on the stack yet, so currentRouteKey() still names the previous top, or
    // Permanent during goTo(). The binding therefore gets its key as an argument.
    if (r.binding)
        r.binding(ServiceRegistry::instance(), entry.key);
    return entry;
}

bool Navigator::goTo(const QString &name, const QVariant &argument)
{
    const RouteDefinition *r = route(name);
    if (!r) {
        qCInfo(lcUi).noquote() << "No route named" << name;
        return false;
    }
    const QList<Entry> old = m_stack;
    // Emptied before the releases, so code run by onClose() sees no current route.
    m_stack.clear();
    // Release before opening: a route that replaces itself gets fresh
    // instances, declared after the old ones are gone.
    for (auto it = old.crbegin(); it != old.crend(); ++it)
        ServiceRegistry::instance().releaseRoute(it->key);
    m_stack.append(open(*r, argument));
    emit replaced(m_stack.last().page, m_stack.last().properties);
    emit currentRouteChanged();
    return true;
}

bool Navigator::push(const QString &name, const QVariant &argument)
{
    const RouteDefinition *r = route(name);
    if (!r) {
        qCInfo(lcUi).noquote() << "No route named" << name;
        return false;
    }
    m_stack.append(open(*r, argument));
    emit pushed(m_stack.last().page, m_stack.last().properties);
    emit currentRouteChanged();
    return true;
}

void Navigator::pushPage(int page, const QVariantMap &properties)
{
    pushPage(Pages::url(Pages::Page(page)), properties);
}

void Navigator::pushPage(const QUrl &page, const QVariantMap &properties)
{
    // The name comes from the file: a path ending in blog/BlogScreen.qml gives "/BlogScreen".
    Entry entry{m_nextKey++, QLatin1Char('/') + QFileInfo(page.path()).baseName(), page, properties};
    m_stack.append(entry);
    emit pushed(entry.page, entry.properties);
    emit currentRouteChanged();
}

void Navigator::back()
{
    // The bottom page cannot be popped; only goTo() replaces it.
    if (m_stack.size() <= 1)
        return;
    const Entry top = m_stack.takeLast();
    // Sent before the release, so the view can let go of the page while the objects it uses still
    // exist.
    emit popped();
    ServiceRegistry::instance().releaseRoute(top.key);
    emit currentRouteChanged();
}

QString Navigator::currentRoute() const
{
    return m_stack.isEmpty() ? QString() : m_stack.last().name;
}

QVariant Navigator::currentArgument() const
{
    return m_stack.isEmpty() ? QVariant() : m_stack.last().properties.value(QStringLiteral("routeArgument"));
}

ServiceRegistry::RouteKey Navigator::currentRouteKey() const
{
    // With no page open, the key is Permanent, which releaseRoute() ignores.
    return m_stack.isEmpty() ? ServiceRegistry::Permanent : m_stack.last().key;
}

QStringList Navigator::stackNames() const
{
    QStringList names;
    for (const auto &e : m_stack)
        names << e.name;
    return names;
}

void Navigator::reset()
{
    for (auto it = m_stack.crbegin(); it != m_stack.crend(); ++it)
        ServiceRegistry::instance().releaseRoute(it->key);
    m_stack.clear();
    emit currentRouteChanged();
}

} // namespace lumora

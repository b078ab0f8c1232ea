// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/service_registry.h"

#include <QJSEngine>
#include <QTimer>
#include <QtGlobal>

namespace lumora {

// Keys are bare class names ("DAuthController"); a namespace-qualified
// name as moc spells it finds the same entry.
static QString keyOf(const QString &className)
{
    // For "lumora::DAuthController" the last "::" is at 6, so the key starts at 8:
    // "DAuthController". A name without "::" is its own key.
    const auto colon = className.lastIndexOf(QLatin1String("::"));
    return colon < 0 ? className : className.mid(colon + 2);
}

ServiceRegistry &ServiceRegistry::instance()
{
    static ServiceRegistry registry{Token{}};
    return registry;
}

ServiceRegistry *ServiceRegistry::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

QObject *ServiceRegistry::find(const QString &className)
{
    QObject *object = findByName(className);
    // Objects without a parent that reach QML from an invokable call would otherwise belong to the
    // JavaScript engine, whose garbage collector could delete them.
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

void ServiceRegistry::setFrameScheduler(std::function<void(std::function<void()>)> scheduler)
{
    m_frameScheduler = std::move(scheduler);
}

void ServiceRegistry::setCurrentRouteProvider(std::function<RouteKey()> provider)
{
    m_currentRoute = std::move(provider);
}

void ServiceRegistry::registerInstance(const QString &className, QObject *instance, RouteKey route)
{
    const QString key = keyOf(className);
    Q_ASSERT(instance);
    // Only a living instance is a conflict; a lazy declaration whose object was not made yet is
    // simply replaced.
    if (auto it = m_entries.find(key); it != m_entries.end() && it->instance) {
        qFatal("ServiceRegistry: %s is already registered", qPrintable(key));
    }
    // Without a parent, the object's lifetime ends through close() and not along with some other
    // object.
    instance->setParent(nullptr);
    m_entries.insert(key, Entry{instance, {}, route});
    // Registering a name again moves it to the end, so it is released before the entries it may
    // depend on.
    m_order.removeAll(key);
    m_order.append(key);
    started(instance);
    emit created(key);
}

void ServiceRegistry::declareLazy(const QString &className, std::function<QObject *()> factory, RouteKey route)
{
    const QString key = keyOf(className);
    auto it = m_entries.find(key);
    if (it != m_entries.end() && it->instance)
        return; // still alive from an earlier opening: keep it
    m_entries.insert(key, Entry{nullptr, std::move(factory), route});
    m_order.removeAll(key);
    m_order.append(key);
}

bool ServiceRegistry::has(const QString &className) const
{
    return m_entries.contains(keyOf(className));
}

QObject *ServiceRegistry::findByName(const QString &name)
{
    const QString className = keyOf(name);
    auto it = m_entries.find(className);
    if (it == m_entries.end())
        qFatal("ServiceRegistry: %s is not registered", qPrintable(className));
    if (!it->instance) {
        // The factory may look up other lazy entries: create outside the
        // iterator, then store.
        QObject *created = it->factory();
        // Entries the factory added may have invalidated the old iterator, so the entry is looked
        // up again.
        it = m_entries.find(className);
        // Stored before started(), so a lookup of the same name from onInit() finds this object
        // instead of running the factory again.
        it->instance = created;
        started(created);
        emit this->created(className);
    }
    return it->instance;
}

void ServiceRegistry::started(QObject *instance)
{
    auto *controller = qobject_cast<Controller *>(instance);
    if (!controller)
        return;
    // onInit() finishes before the caller gets the object; onReady() waits for the next frame and
    // is dropped if the controller closes first.
    controller->onInit();
    QPointer<Controller> guard(controller);
    afterNextFrame(controller, [guard] {
        if (!guard->isClosed())
            guard->onReady();
    });
}

void ServiceRegistry::afterNextFrame(QObject *context, std::function<void()> run)
{
    // The scheduler knows nothing of the context object, so the callback itself checks that it is
    // still alive.
    QPointer<QObject> guard(context);
    auto guarded = [guard, run = std::move(run)] {
        if (guard)
            run();
    };
    if (m_frameScheduler)
        m_frameScheduler(std::move(guarded));
    else
        QTimer::singleShot(0, context, std::move(guarded));
}

void ServiceRegistry::close(QObject *instance)
{
    if (auto *controller = qobject_cast<Controller *>(instance)) {
        // Set before onClose(), so whatever that call triggers already sees isClosed(). Deletion
        // waits for the event loop, which lets calls still on the stack return first.
        controller->m_closed = true;
        controller->onClose();
    }
    instance->deleteLater();
}

void ServiceRegistry::releaseRoute(RouteKey route)
{
    if (route == Permanent)
        return;
    // Release in reverse registration order, so dependents go first.
    for (auto i = m_order.size() - 1; i >= 0; --i) {
        const QString key = m_order.at(i);
        auto it = m_entries.find(key);
        if (it == m_entries.end() || it->route != route)
            continue;
        // Copied out because the erase below invalidates the iterator. With the entry gone before
        // close(), onClose() can no longer look its own object up.
        QObject *instance = it->instance;
        m_entries.erase(it);
        // Counting down keeps this removal harmless: taking out index 2 shifts only higher ones,
        // already visited.
        m_order.removeAt(i);
        // A lazy entry that was never used has nothing to close and sends no released signal.
        if (instance) {
            close(instance);
            emit released(key);
        }
    }
}

void ServiceRegistry::reset()
{
    // Unlike releaseRoute(), this also closes Permanent entries and emits no released signals. The
    // entries stay findable until every object has been closed.
    for (auto i = m_order.size() - 1; i >= 0; --i) {
        auto it = m_entries.find(m_order.at(i));
        if (it != m_entries.end() && it->instance)
            close(it->instance);
    }
    m_entries.clear();
    m_order.clear();
}

} // namespace lumora

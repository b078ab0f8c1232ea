// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/controller.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
#include <functional>
#include <memory>

namespace lumora {

// One instance per type, keyed by the class name. Views reach controllers
// through the typed lookups of Controllers (core/di), never by a name.
//
// Entries are permanent (the whole run), lazy (a factory declared by a route
// binding; created on first lookup, released with that route) or route-bound
// instances registered with putIfAbsent (released with the route that was
// current when they were registered).
class ServiceRegistry : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Services)
    QML_SINGLETON
public:
    static ServiceRegistry *create(QQmlEngine *, QJSEngine *);
    using RouteKey = quint64;                  // a route entry of the Navigator
    static constexpr RouteKey Permanent = 0;

    static ServiceRegistry &instance();

    // Runs `run` after the next frame has been drawn. The application sets a
    // scheduler bound to its window; without one the call goes to the next
    // turn of the event loop (tests, headless runs).
    void setFrameScheduler(std::function<void(std::function<void()>)> scheduler);
    // Runs `run` after the next frame (see setFrameScheduler), unless
    // `context` has gone by then.
    void afterNextFrame(QObject *context, std::function<void()> run);
    // Supplies the route that is current now, for putIfAbsent.
    void setCurrentRouteProvider(std::function<RouteKey()> provider);

    template<class T> T *put(T *instance)
    {
        registerInstance(T::staticMetaObject.className(), instance, Permanent);
        return instance;
    }

    // Keeps an existing registration of T (the new instance is dropped);
    // otherwise registers it, tied to the current route.
    template<class T> T *putIfAbsent(T *instance)
    {
        const QString key = T::staticMetaObject.className();
        if (has(key)) {
            delete instance;
            return find<T>();
        }
        registerInstance(key, instance, m_currentRoute ? m_currentRoute() : Permanent);
        return instance;
    }

    template<class T> void lazyPut(std::function<T *()> factory, RouteKey route)
    {
        declareLazy(T::staticMetaObject.className(),
                    [factory] { return static_cast<QObject *>(factory()); }, route);
    }

    // A lookup of a type that has no entry is a programming fault.
    template<class T> T *find() { return static_cast<T *>(findByName(T::staticMetaObject.className())); }
    template<class T> bool isRegistered() const { return has(T::staticMetaObject.className()); }

    QObject *findByName(const QString &className);
    // For QML (Controllers): the instance as a JS-usable object, never owned by QML.
    QObject *find(const QString &className);
    bool has(const QString &className) const;

    // Releases every entry tied to `route` (lazy instances and factories,
    // putIfAbsent instances), running their close hooks.
    void releaseRoute(RouteKey route);
    // Removes all entries; tests only.
    void reset();

signals:
    void created(const QString &className);
    void released(const QString &className);

private:
    struct Token {};
    explicit ServiceRegistry(Token) {}

    struct Entry {
        QObject *instance = nullptr;
        std::function<QObject *()> factory;
        RouteKey route = Permanent;
    };

    void registerInstance(const QString &key, QObject *instance, RouteKey route);
    void declareLazy(const QString &key, std::function<QObject *()> factory, RouteKey route);
    void started(QObject *instance);
    void close(QObject *instance);

    QHash<QString, Entry> m_entries;
    QStringList m_order;
    std::function<void(std::function<void()>)> m_frameScheduler;
    std::function<RouteKey()> m_currentRoute;
};

} // namespace lumora

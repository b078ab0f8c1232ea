// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/di/controllers.h"

#include "core/service_registry.h"

#include <QJSEngine>

namespace lumora {

// Gives QML one shared lookup object, kept in C++ ownership because the engine must not delete a
// static, and resolves the typed getters by class name in the registry.
Controllers *Controllers::create(QQmlEngine *, QJSEngine *)
{
    static Controllers controllers{Token{}};
    QJSEngine::setObjectOwnership(&controllers, QJSEngine::CppOwnership);
    return &controllers;
}

QObject *Controllers::findForQml(const char *className)
{
    return ServiceRegistry::instance().find(QString::fromLatin1(className));
}

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/widgets/announcer.h"

#include "core/utils/logging.h"

#include <QAccessible>
#include <QJSEngine>
#include <QQuickItem>

namespace lumora {

// Passes messages to the screen reader through one shared object. say() stores a text and signals
// it; present() then raises the accessibility events for the item that shows it.
Announcer &Announcer::instance()
{
    static Announcer announcer{Token{}};
    return announcer;
}

Announcer *Announcer::create(QQmlEngine *, QJSEngine *)
{
    // Ownership is set before QML gets the pointer, because the engine must not delete a static
    // object.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void Announcer::say(const QString &message)
{
    if (message.trimmed().isEmpty())
        return;
    // Stored before the signal, so a handler that reads `message` sees the new text. An equal text
    // is signalled again, so a repeated message is still announced.
    m_message = message;
    emit announced(message);
}

void Announcer::present(QQuickItem *region)
{
    if (!region || !QAccessible::isActive())
        return;
    // Shown, then named: a reader that listens for either speaks it.
    QAccessibleEvent shown(region, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    QAccessibleEvent named(region, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent alert(region, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace lumora

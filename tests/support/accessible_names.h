// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QStringList>

namespace lumora::test {

// The names a screen reader reads from `node` down, in tree order: it
// passes over what the tree marks invisible.
inline QStringList accessibleNames(QAccessibleInterface *node)
{
    QStringList names;
    if (!node || node->state().invisible)
        return names;
    if (!node->text(QAccessible::Name).isEmpty())
        names << node->text(QAccessible::Name);
    for (int i = 0; i < node->childCount(); ++i)
        names << accessibleNames(node->child(i));
    return names;
}

inline QStringList accessibleNames(QObject *object)
{
    return accessibleNames(QAccessible::queryAccessibleInterface(object));
}

} // namespace lumora::test

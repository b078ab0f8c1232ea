// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
#include <QQuickItem>

namespace lumora {

// Opens sheets and dialogs (QML popups of this module) over the window of
// a given item. They are made in the engine's root context, so they outlive
// the list entry or page that asked for them, and are deleted once closed.
class SheetLauncher : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static SheetLauncher *create(QQmlEngine *, QJSEngine *);

    // `page` is an entry of Pages (Pages.ContactSheet). Returns the opened
    // popup, or null when it could not be made.
    Q_INVOKABLE static QObject *open(QQuickItem *context, int page, const QVariantMap &properties = {});

private:
    struct Token {};
public:
    explicit SheetLauncher(Token) {}
};

} // namespace lumora

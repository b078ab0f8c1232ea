// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/home/sheet_launcher.h"

#include "core/routes/pages.h"
#include "core/utils/logging.h"

#include <QJSEngine>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtDebug>

namespace lumora {

SheetLauncher *SheetLauncher::create(QQmlEngine *, QJSEngine *)
{
    static SheetLauncher launcher{Token{}};
    QJSEngine::setObjectOwnership(&launcher, QJSEngine::CppOwnership);
    return &launcher;
}

QObject *SheetLauncher::open(QQuickItem *context, int page, const QVariantMap &properties)
{
    const QUrl file = Pages::url(Pages::Page(page));
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine || !context->window()) {
        qCInfo(lcUi).noquote() << "Cannot open" << file.toString() << "outside a window";
        return nullptr;
    }
    QQuickWindow *window = context->window();
    const QPointer<QQuickItem> returnTo = window->activeFocusItem();
    QQmlComponent component(engine, file);
    QVariantMap initial = properties;
    initial.insert(QStringLiteral("parent"), QVariant::fromValue<QObject *>(window->contentItem()));
    // The keyboard goes into the sheet (Esc closes it from there) ...
    initial.insert(QStringLiteral("focus"), true);
    QObject *popup = component.createWithInitialProperties(initial, engine->rootContext());
    if (!popup) {
        qCInfo(lcUi).noquote() << "Cannot open" << file.toString() << component.errorString();
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(popup, QQmlEngine::CppOwnership);
    popup->setParent(context->window());
    // Deleted after its exit transition, once closed.
    connect(popup, SIGNAL(closed()), popup, SLOT(deleteLater()));
    // ... and comes back to where it was once the sheet has gone, unless
    // another sheet holds it by then.
    if (returnTo) {
        const QVariant reason = returnTo->property("focusReason");
        const auto focusReason = reason.isValid() ? Qt::FocusReason(reason.toInt()) : Qt::OtherFocusReason;
        connect(popup, &QObject::destroyed, returnTo, [returnTo, window = QPointer<QQuickWindow>(window), focusReason] {
            if (!window)
                return; // the window is closing
            for (QQuickItem *i = window->activeFocusItem(); i; i = i->parentItem())
                if (i->inherits("QQuickPopupItem"))
                    return;
            if (returnTo->isVisible())
                returnTo->forceActiveFocus(focusReason);
        });
    }
    QMetaObject::invokeMethod(popup, "open");
    return popup;
}

} // namespace lumora

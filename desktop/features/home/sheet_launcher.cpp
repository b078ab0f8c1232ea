#include "desktop/features/home/sheet_launcher.h"

#include "core/routes/pages.h"
#include "core/utils/logging.h"

#include <QJSEngine>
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
    QQmlComponent component(engine, file);
    QVariantMap initial = properties;
    initial.insert(QStringLiteral("parent"), QVariant::fromValue<QObject *>(context->window()->contentItem()));
    QObject *popup = component.createWithInitialProperties(initial, engine->rootContext());
    if (!popup) {
        qCInfo(lcUi).noquote() << "Cannot open" << file.toString() << component.errorString();
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(popup, QQmlEngine::CppOwnership);
    popup->setParent(context->window());
    // Deleted after its exit transition, once closed.
    connect(popup, SIGNAL(closed()), popup, SLOT(deleteLater()));
    QMetaObject::invokeMethod(popup, "open");
    return popup;
}

} // namespace lumora

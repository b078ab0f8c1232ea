// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A real window with the application root for the signed-in screens' UI
// tests: the route "/" shows the page under test, the other routes are the
// program's own. Items are found by objectName, popups included.

#include "core/main.h"
#include "core/routes/desktop_router.h"
#include "core/routes/navigator.h"
#include "core/routes/pages.h"
#include "core/utils/design_units.h"
#include "tests/support/qml_warnings.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace lumora::test {

class ShellWindow
{
public:
    explicit ShellWindow(Pages::Page page = Pages::Shell, QSize size = {1401, 900})
    {
        QList<RouteDefinition> routes = DesktopRouter::routes();
        routes[0].screen = Pages::url(page);
        Navigator::instance().setRoutes(routes);
        DesignUnits::instance().setWindowSize(size.width(), size.height());
        prepareEngine(engine);
        collectQmlWarnings(engine, qmlWarnings);
        engine.loadData(QStringLiteral(R"(
import QtQuick
import QtQuick.Window
import Lumora
Window {
    width: %1
    height: %2
    visible: true
    color: "#FFFFFFFF"
    onWidthChanged: DesignUnits.setWindowSize(width, height)
    onHeightChanged: DesignUnits.setWindowSize(width, height)
    AppRoot { anchors.fill: parent }
}
)").arg(size.width()).arg(size.height()).toUtf8(), QUrl(QStringLiteral("qrc:/tests/ShellWindow.qml")));
        window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        // A window that never shows or settles is left to the test's own
        // checks, which then fail with a message that says what was missing.
        if (window && QTest::qWaitForWindowExposed(window)) {
            if (!QTest::qWaitFor([this] { return settled(); })) // clicks during a transition are dropped
                qWarning("the shell window did not settle");
        }
    }

    ~ShellWindow()
    {
        // Closed sheets and dialogs are deleted later; let that happen while
        // the window they belong to still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Navigator::instance().reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete window;
        window = nullptr;
    }

    QQuickItem *find(const QString &name) const { return window ? find(window->contentItem(), name) : nullptr; }
    // Every visible item of that name.
    QList<QQuickItem *> findAll(const QString &name) const
    {
        QList<QQuickItem *> out;
        if (window)
            collect(window->contentItem(), name, out);
        return out;
    }

    // The route stack has finished its transition (it ignores input until then).
    bool settled() const
    {
        QQuickItem *stack = find(QStringLiteral("routeStack"));
        return stack && !stack->property("busy").toBool();
    }

    QPoint centerOf(QQuickItem *item) const
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    void click(QQuickItem *item) const { QTest::mouseClick(window, Qt::LeftButton, {}, centerOf(item)); }
    void clickAt(QPoint p) const { QTest::mouseClick(window, Qt::LeftButton, {}, p); }
    void hover(QQuickItem *item) const { QTest::mouseMove(window, centerOf(item)); }

    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
    QStringList qmlWarnings;

private:
    static QQuickItem *find(QQuickItem *root, const QString &name)
    {
        if (root->objectName() == name && root->isVisible())
            return root;
        for (QQuickItem *child : root->childItems())
            if (QQuickItem *found = find(child, name))
                return found;
        return nullptr;
    }
    static void collect(QQuickItem *root, const QString &name, QList<QQuickItem *> &out)
    {
        if (!root->isVisible())
            return;
        if (root->objectName() == name)
            out << root;
        for (QQuickItem *child : root->childItems())
            collect(child, name, out);
    }
};

// The text a CustomTextWidget shows.
inline QString shownText(QQuickItem *item)
{
    return item ? item->property("text").toString() : QString();
}

} // namespace lumora::test

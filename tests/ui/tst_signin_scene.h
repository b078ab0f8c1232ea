// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The real application root in an offscreen window, on a fake server, for
// the sign-in and recovery UI tests.

#include "core/localization.h"
#include "core/main.h"
#include "core/utils/design_units.h"
#include "tests/support/qml_warnings.h"
#include "tests/unit/tst_auth_fixture.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QtTest>

namespace lumora::test {

// The filled button of the sign-in pages.
inline const QColor kPrimaryButton(0xFF762D51);

// A string of the current language's table.
inline QString text(const char *key)
{
    return Localization::instance().tr(QLatin1String(key));
}

// Types ASCII text into the window's focused item, key by key.
inline void typeText(QWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

class SigninScene
{
public:
    // Loads the root; the start gate opens the sign-in route (no token).
    bool open()
    {
        prepareEngine(engine);
        collectQmlWarnings(engine, qmlWarnings);
        engine.loadData("import QtQuick\nimport QtQuick.Window\nimport Lumora\n"
                        "Window {\n width: 1200; height: 800; visible: true\n"
                        " Component.onCompleted: DesignUnits.setWindowSize(width, height)\n"
                        " AppRoot { anchors.fill: parent }\n}\n",
                        QUrl(QStringLiteral("qrc:/tst_signin/Scene.qml")));
        if (engine.rootObjects().isEmpty())
            return false;
        window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        if (!window || !QTest::qWaitForWindowExposed(window))
            return false;
        const bool ok = QTest::qWaitFor(
            [&] { return Navigator::instance().currentRoute() == RouteNames::login && settled(); }, 5000);
        if (!ok)
            qInfo().noquote() << "route:" << Navigator::instance().currentRoute() << "settled:" << settled();
        return ok;
    }

    // The page of the current route is on screen and no transition runs.
    bool settled() const
    {
        QQuickItem *stack = find(QStringLiteral("routeStack"));
        return stack && !stack->property("busy").toBool();
    }
    bool waitForRoute(const QString &name)
    {
        return QTest::qWaitFor([&] { return Navigator::instance().currentRoute() == name && settled(); }, 5000);
    }

    // The first visible item of that name in the visual tree (pages that
    // left keep theirs until they are destroyed; list delegates have no
    // QObject parent, so the item tree is walked, not the object tree).
    QQuickItem *find(const QString &name) const
    {
        QList<QQuickItem *> all;
        collect(window->contentItem(), name, all);
        for (QQuickItem *item : all)
            if (item->isVisible())
                return item;
        return all.isEmpty() ? nullptr : all.first();
    }
    static void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &out)
    {
        if (item->objectName() == name)
            out << item;
        for (QQuickItem *child : item->childItems())
            collect(child, name, out);
    }
    bool visible(const QString &name) const
    {
        QQuickItem *item = find(name);
        return item && item->isVisible();
    }

    void click(QQuickItem *item) const
    {
        QVERIFY2(item, "nothing to click");
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }
    void click(const QString &name) const { click(find(name)); }
    // Focuses the text input inside `name` and types.
    void typeInto(const QString &name, const QString &text) const
    {
        QQuickItem *field = find(name);
        QVERIFY2(field, qPrintable(name));
        QQuickItem *input = field->findChild<QQuickItem *>(QStringLiteral("input"));
        click(input ? input : field);
        typeText(window, text);
    }
    void clearInto(const QString &name) const
    {
        QQuickItem *field = find(name);
        QQuickItem *input = field->findChild<QQuickItem *>(QStringLiteral("input"));
        click(input ? input : field);
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Backspace);
    }
    QString inputText(const QString &name) const
    {
        QQuickItem *input = find(name)->findChild<QQuickItem *>(QStringLiteral("input"));
        return input ? input->property("text").toString() : QString();
    }
    // The error text under a field, empty when none is shown.
    QString errorText(const QString &name) const
    {
        QQuickItem *error = find(name)->findChild<QQuickItem *>(QStringLiteral("errorText"));
        return error && error->isVisible() ? error->property("text").toString() : QString();
    }
    QColor colorOf(const QString &name, const char *property = "color") const
    {
        return find(name)->property(property).value<QColor>();
    }

    QQmlApplicationEngine engine;
    QStringList qmlWarnings;
    QQuickWindow *window = nullptr;
};

} // namespace lumora::test

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Binding loops, failed assignments and script errors that a test window's
// QML reports: a view that warns is a view with a fault.

#include <QQmlEngine>
#include <QQmlError>
#include <QStringList>
#include <QTest>

namespace lumora::test {

inline void collectQmlWarnings(QQmlEngine &engine, QStringList &into)
{
    QObject::connect(&engine, &QQmlEngine::warnings, [&into](const QList<QQmlError> &errors) {
        for (const QQmlError &error : errors)
            into << error.toString();
    });
}

} // namespace lumora::test

// `window` is any test window with a `qmlWarnings` list.
#define VERIFY_NO_QML_WARNINGS(window) \
    QVERIFY2((window).qmlWarnings.isEmpty(), qPrintable((window).qmlWarnings.join(QLatin1Char('\n'))))

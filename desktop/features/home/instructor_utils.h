// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
#include <QQuickItem>

namespace lumora {

// The instructors page's helpers: its column rule and the instructor dialog.
class InstructorUtils : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static InstructorUtils *create(QQmlEngine *, QJSEngine *);

    // 4 columns when the window is wider than 1400 px, else 3.
    Q_INVOKABLE static int gridColumns(qreal windowWidth);

    // Shows the dialog of `instructor` ({fullName, bio, ...}) over the page
    // `context`, which is blurred behind it. Returns the dialog; its
    // `closed` signal tells when it has gone.
    Q_INVOKABLE static QObject *showDesktopInstructorDialog(QQuickItem *context, const QVariant &instructor);

private:
    struct Token {};
public:
    explicit InstructorUtils(Token) {}
};

} // namespace lumora

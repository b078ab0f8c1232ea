// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QQuickItem;

namespace lumora {

// Tells a screen reader of a change it would not notice by itself: a load
// begun, the offline mark, a toast, a finished download. The window's live
// region (LiveRegion.qml, an alert) takes each message as its name and is
// shown afresh; screen readers speak an alert when it appears. Qt 6.4 has
// no announcement event of its own.
class Announcer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString message READ message NOTIFY announced)
public:
    static Announcer &instance();
    static Announcer *create(QQmlEngine *, QJSEngine *);

    // Says `message` once; an empty message says nothing.
    Q_INVOKABLE void say(const QString &message);
    QString message() const { return m_message; }

    // The live region, once it shows a new message: tells the screen
    // reader it appeared and what it says.
    Q_INVOKABLE static void present(QQuickItem *region);

signals:
    void announced(const QString &message);

private:
    struct Token { };

public:
    explicit Announcer(Token) { }

private:
    QString m_message;
};

} // namespace lumora

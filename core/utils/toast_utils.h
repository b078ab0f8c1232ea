// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// Transient messages at the bottom of the window, one at a time (the queue
// is ToastQueue, drawn by ToastOverlay.qml). Both look the message up as a
// string-table key; a message that is no key is shown as it is. A new toast
// dismisses the one on screen early and follows it.
struct ToastUtils {
    static void showError(const QString &message);
    static void showSuccess(const QString &message);
};

// QML face: ToastUtils.showError(text) / showSuccess(text).
class ToastUtilsQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ToastUtils)
    QML_SINGLETON
public:
    explicit ToastUtilsQml(QObject *parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE void showError(const QString &message) const { ToastUtils::showError(message); }
    Q_INVOKABLE void showSuccess(const QString &message) const { ToastUtils::showSuccess(message); }
};

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// Base of every controller kept in the ServiceRegistry. The registry calls
// onInit() as soon as it creates or registers the instance, onReady() after
// the next frame has been drawn, and onClose() when it releases it.
//
// Known to QML without a name, so qmllint sees every controller as a
// QObject. The QML type registrar matches a base class by its name as
// written, so controllers derive from `lumora::Controller`, spelled in full.
class Controller : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit Controller(QObject *parent = nullptr) : QObject(parent) {}

    virtual void onInit() {}
    virtual void onReady() {}
    virtual void onClose() {}

    bool isClosed() const { return m_closed; }

private:
    friend class ServiceRegistry;
    bool m_closed = false;
};

} // namespace lumora

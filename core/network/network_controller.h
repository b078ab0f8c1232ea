// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/controller.h"

#include <QStringList>
#include <functional>
#include <qcoro/qcorotask.h>

namespace lumora {

class Connectivity;

// Watches the connection for the whole run and tells the user with an
// error toast when it drops. Nothing is shown when it comes back.
class NetworkController : public lumora::Controller
{
    Q_OBJECT
public:
    explicit NetworkController(Connectivity *connectivity, QObject *parent = nullptr);

    void onInit() override;
    void onClose() override;

    // Where error toasts go; ToastUtils::showError unless replaced (tests).
    void setErrorToast(std::function<void(const QString &)> show) { m_showError = std::move(show); }

    // Handles one list of connection kinds (the first check and every change).
    void updateConnectionStatus(const QStringList &kinds);

private:
    QCoro::Task<> initialCheck();

    Connectivity *m_connectivity;
    QMetaObject::Connection m_subscription;
    std::function<void(const QString &)> m_showError;
};

} // namespace lumora

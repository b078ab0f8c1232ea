// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <qcoro/qcorotask.h>

#include <QQuickItem>

namespace lumora {

// The start gate's behaviour: with no stored session token it opens
// sign-in after a short moment; with one it loads the profile and opens
// the desktop shell, or sign-in when that fails. With a profile kept from
// an earlier run, a server that cannot be reached opens the shell on the
// kept data (marked offline) instead of sign-in.
class UserStateController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
public:
    static constexpr int noTokenWaitMs = 1000;
    // With a profile kept from an earlier run, the longest the logo waits
    // for the server before the shell opens on the kept data.
    static constexpr int keptProfileWaitMs = 2500;

    explicit UserStateController(QObject *parent = nullptr);

    // Called by the view when it is created: fetchData runs once the view's
    // window has drawn its next frame.
    Q_INVOKABLE void checkUserState(QQuickItem *view);
    QCoro::Task<> fetchData();

    // Where error toasts go; ToastUtils::showError unless replaced (tests).
    void setErrorToast(std::function<void(const QString &)> show) { m_showError = std::move(show); }

signals:
    void fetchDataFinished();

private:
    void afterNextFrame(QQuickItem *view);

    std::function<void(const QString &)> m_showError;
    bool m_started = false;
};

} // namespace lumora

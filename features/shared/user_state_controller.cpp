// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/shared/user_state_controller.h"

#include "core/localization.h"
#include "core/routes/desktop_router.h"
#include "core/service_registry.h"
#include "core/services/hive_services.h"
#include "core/services/remote_datasource.h"
#include "core/utils/logging.h"
#include "core/utils/toast_utils.h"
#include "features/shared/current_user_controller.h"

#include <memory>
#include <QPointer>
#include <QScopeGuard>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtDebug>
#include <qcoro/qcorotimer.h>

namespace lumora {

// Decides once which page follows the start screen. checkUserState waits until the view is in a
// window and a frame has been shown, then fetchData waits for the token and opens sign-in, resumes
// from the kept profile or loads a fresh one. The controller may be destroyed during any wait, so
// fetchData checks its QPointer before touching members or routes again.
UserStateController::UserStateController(QObject *parent)
    : QObject(parent), m_showError(&ToastUtils::showError)
{
}

void UserStateController::checkUserState(QQuickItem *view)
{
    if (m_started)
        return;
    m_started = true;
    if (view && !view->window()) {
        // Not in a window yet: wait until it is.
        auto *connection = new QMetaObject::Connection;
        *connection = connect(view, &QQuickItem::windowChanged, this, [this, view, connection](QQuickWindow *w) {
            // The signal also fires with null when the view leaves a window; the wait then goes
            // on.
            if (!w)
                return;
            // Disconnected before the handle is freed, so a later window change cannot reach a
            // deleted pointer.
            disconnect(*connection);
            delete connection;
            afterNextFrame(view);
        });
        return;
    }
    afterNextFrame(view);
}

void UserStateController::afterNextFrame(QQuickItem *view)
{
    QQuickWindow *window = view ? view->window() : nullptr;
    // With no window there is no frame to wait for, so the work runs on the next turn of the event
    // loop.
    if (!window) {
        QTimer::singleShot(0, this, [this] { fetchData(); });
        return;
    }
    // Queued: a second frame may be swapped before the first call runs, so
    // the connection is shared and the work done once.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(window, &QQuickWindow::frameSwapped, this, [this, connection] {
        // If two frames queue two calls, the first clears the shared handle and the second finds
        // it empty and returns.
        if (!*connection)
            return;
        disconnect(*connection);
        *connection = {};
        fetchData();
    }, Qt::QueuedConnection);
    // Asks for a frame, since an idle scene may not swap one and fetchData would then not start.
    window->update();
}

QCoro::Task<> UserStateController::fetchData()
{
    QPointer<UserStateController> self(this);
    // Runs on every way out, early returns and exceptions included, so whoever waits for
    // fetchDataFinished is told as long as the controller exists.
    auto done = qScopeGuard([self] {
        if (self)
            emit self->fetchDataFinished();
    });

    auto *hive = ServiceRegistry::instance().find<HiveServices>();
    if (!hive->tokenKnown()) {
        // A locked keyring may be showing its unlock prompt: the logo stays
        // until it answers, whatever that takes.
        QTimer notice;
        // The timer lives only in this block: a token known before the timeout destroys it and
        // nothing is logged.
        notice.setSingleShot(true);
        connect(&notice, &QTimer::timeout, [] {
            qCInfo(lcSession).noquote() << "Still waiting for the credential store (it may be locked) to check the session";
        });
        notice.start(HiveServices::credentialStoreNoticeMs);
        co_await hive->whenTokenKnown();
        if (!self)
            co_return;
    }
    const std::optional<QString> token = hive->getToken();

    if (!token) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(noTokenWaitMs));
        if (self)
            Navigator::instance().goTo(RouteNames::login);
        co_return;
    }

    auto *currentUser = ServiceRegistry::instance().find<CurrentUserController>();
    if (std::optional<UserModel> kept = currentUser->keptUser()) {
        // This path opens the main page or nothing; a false result does not fall through to
        // getDesktopUser below.
        const bool open = co_await currentUser->resumeSession(*kept, std::chrono::milliseconds(keptProfileWaitMs));
        if (self && open)
            Navigator::instance().goTo(RouteNames::nav);
        co_return;
    }

    // The exception is carried out of the handler so that self is checked before anything is
    // logged, routed or shown.
    std::exception_ptr error;
    bool loaded = false;
    try {
        loaded = co_await currentUser->getDesktopUser();
    } catch (...) {
        error = std::current_exception();
    }
    if (!self)
        co_return;
    if (error) {
        qCInfo(lcSession).noquote() << "The start gate could not load the profile: " + errorText(error);
        // Leaving the route may release this gate: keep the toast sink.
        const auto showError = m_showError;
        Navigator::instance().goTo(RouteNames::login);
        showError(Localization::instance().tr(QStringLiteral("errorOccuredPleaseCloseTheAppAndTryAgain")));
        co_return;
    }
    // After a Failure, getDesktopUser has already opened sign-in.
    if (loaded)
        Navigator::instance().goTo(RouteNames::nav);
}

} // namespace lumora

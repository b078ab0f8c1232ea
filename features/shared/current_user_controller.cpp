// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/shared/current_user_controller.h"

#include "core/network/connection_status.h"
#include "core/routes/desktop_router.h"
#include "core/service_registry.h"
#include "core/services/hive_services.h"
#include "core/utils/logging.h"
#include "core/services/offline_queue.h"
#include "core/services/response_cache.h"
#include "features/shared/shared_remote_datasources.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QtDebug>
#include <qcoro/qcorotimer.h>

namespace lumora {

CurrentUserController::CurrentUserController(QObject *parent)
    : Controller(parent)
    , m_hive(ServiceRegistry::instance().find<HiveServices>())
    , m_datasource(ServiceRegistry::instance().find<SharedRemoteDatasources>())
{
    auto &status = ConnectionStatus::instance();
    connect(&status, &ConnectionStatus::reconnected, this, [this] { QCoro::connect(resync(), this, [] {}); });
    connect(&status, &ConnectionStatus::probeWanted, this, [this] { QCoro::connect(probe(), this, [] {}); });
}

QVariantMap CurrentUserController::desktopUserMap() const
{
    if (!m_desktopUser)
        return {};
    const std::string text = boost::json::serialize(m_desktopUser->toJson());
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object().toVariantMap();
}

QString CurrentUserController::fullName() const
{
    return m_desktopUser ? m_desktopUser->fullName.value_or(QString()) : QString();
}

QString CurrentUserController::avatar() const
{
    return m_desktopUser ? m_desktopUser->avatar.value_or(QString()) : QString();
}

QCoro::Task<bool> CurrentUserController::getDesktopUser()
{
    const Result<UserModel> result = co_await m_datasource->getUserDataDesktop();
    if (result.isFailure()) {
        // Why the student lands on sign-in: the failure's text names the
        // status or the field, never the body or the token.
        qCInfo(lcSession).noquote() << "The profile could not be loaded: " + result.failure().message;
        Navigator::instance().goTo(RouteNames::login);
        co_return false;
    }
    setDesktopUser(result.value());
    co_return true;
}

std::optional<UserModel> CurrentUserController::keptUser() const
{
    return m_datasource->keptUser();
}

struct CurrentUserController::Resume {
    QTimer latch; // fires at the end of the wait, or at once when the load has ended
    QDateTime started = QDateTime::currentDateTime();
    bool done = false;
    bool refused = false;
    bool shown = false; // the shell opened on the kept user
};

QCoro::Task<bool> CurrentUserController::resumeSession(UserModel kept, std::chrono::milliseconds wait)
{
    QPointer<CurrentUserController> self(this);
    auto resume = std::make_shared<Resume>();
    resume->latch.setSingleShot(true);
    resume->latch.start(wait);
    // A try that got no answer (refused, no route) is answer enough: the
    // shell opens on the kept profile while the tries go on.
    QObject::connect(&ConnectionStatus::instance(), &ConnectionStatus::tryFailed, &resume->latch,
                     [latch = &resume->latch] { latch->start(0); });
    QCoro::connect(loadBehindKept(kept, resume), this, [] {});
    if (!resume->done)
        co_await resume->latch;
    QObject::disconnect(&ConnectionStatus::instance(), nullptr, &resume->latch, nullptr);
    if (!self)
        co_return false;
    if (resume->done)
        co_return !resume->refused;
    // A network that drops packets would hold the student for minutes: the
    // kept profile opens the shell now, marked offline, and the load goes on.
    qCInfo(lcSession).noquote() << "No answer to the profile yet: opening the shell with the kept profile";
    resume->shown = true;
    setDesktopUser(kept);
    ConnectionStatus::instance().reportUnreachable(resume->started);
    co_return true;
}

QCoro::Task<> CurrentUserController::loadBehindKept(UserModel kept, std::shared_ptr<Resume> resume)
{
    QPointer<CurrentUserController> self(this);
    std::optional<Result<UserModel>> result;
    try {
        result = co_await m_datasource->getUserDataDesktop();
    } catch (const std::exception &e) {
        qCInfo(lcSession).noquote() << QStringLiteral("The profile could not be loaded: ") + QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    if (result && result->isSuccess()) {
        setDesktopUser(result->value());
    } else if (!result || result->failure().kind == FailureKind::Network) {
        // No answer: the kept profile stands until the connection returns.
        ConnectionStatus::instance().reportUnreachable(resume->started);
        if (!m_desktopUser && (resume->shown || !resume->done))
            setDesktopUser(kept);
    } else {
        qCInfo(lcSession).noquote() << "The profile could not be loaded: " + result->failure().message;
        // An "Unauthenticated" answer has signed out already. Any other
        // refusal opens sign-in as at every start, unless the shell is
        // already showing the kept data: the student stays there.
        if (!resume->shown) {
            resume->refused = true;
            Navigator::instance().goTo(RouteNames::login);
        }
    }
    resume->done = true;
    resume->latch.start(0);
}

QCoro::Task<> CurrentUserController::resync()
{
    QPointer<CurrentUserController> self(this);
    if (!m_desktopUser)
        co_return;
    if (OfflineQueue *queue = OfflineQueue::registered())
        co_await queue->replay();
    if (!self || !m_desktopUser)
        co_return;
    if (!m_probing) {
        try {
            const Result<UserModel> result = co_await m_datasource->getUserDataDesktop();
            if (self && m_desktopUser && result.isSuccess())
                setDesktopUser(result.value());
        } catch (const std::exception &) {
            // Offline again: the next return tries again.
            co_return;
        }
    }
    if (!self || !m_desktopUser)
        co_return;
    ConnectionStatus::instance().requestRefresh();
    emit resynced();
}

QCoro::Task<> CurrentUserController::probe()
{
    if (m_probing || !m_desktopUser || !m_hive->getToken())
        co_return;
    QPointer<CurrentUserController> self(this);
    m_probing = true;
    try {
        const Result<UserModel> result = co_await m_datasource->getUserDataDesktop();
        if (self && m_desktopUser && result.isSuccess())
            setDesktopUser(result.value());
    } catch (const std::exception &) {
        // Still out of reach.
    }
    if (self)
        m_probing = false;
}

void CurrentUserController::setDesktopUser(const std::optional<UserModel> &user)
{
    // The signed-in account owns what is kept from now on.
    if (user && user->id)
        if (ResponseCache *cache = ResponseCache::registered())
            cache->bindAccount(QString::number(*user->id));
    if (m_desktopUser == user)
        return;
    m_desktopUser = user;
    emit desktopUserChanged();
}

QCoro::Task<> CurrentUserController::logUserOut()
{
    // Started first: the request takes the token before the store is cleared.
    m_datasource->logout();
    // Nothing of the account stays on this computer.
    if (ResponseCache *cache = ResponseCache::registered())
        cache->clear();
    if (OfflineQueue *queue = OfflineQueue::registered())
        queue->clear();
    // Memory and file are cleared at once; the credential store's removal
    // is awaited (and the exit waits for it too) so no later start finds it.
    QCoro::Task<> cleared = m_hive->clearPreferences();
    setDesktopUser(std::nullopt);
    Navigator::instance().goTo(RouteNames::login);
    co_await std::move(cleared);
}

void CurrentUserController::signOutRegistered()
{
    auto &registry = ServiceRegistry::instance();
    if (registry.isRegistered<CurrentUserController>())
        registry.find<CurrentUserController>()->logUserOut();
}

} // namespace lumora

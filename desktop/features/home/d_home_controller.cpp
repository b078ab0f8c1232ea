// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/home/d_home_controller.h"

#include "core/network/connection_status.h"
#include "core/service_registry.h"
#include "core/services/hive_services.h"
#include "core/utils/logging.h"
#include "core/utils/toast_utils.h"
#include "desktop/features/home/d_home_datasource.h"

#include <QtDebug>
#include <algorithm>

namespace lumora {

// Fills the home screen's two lists, purchased courses and notifications, and marks notifications
// as read. onInit() starts a chain that waits for the credential store and then loads one list
// after the other; ConnectionStatus can later ask for both again. Either load can show a kept list
// through a callback while its request is still out, and the answer then replaces it. The
// coroutines hold a QPointer to the controller and stop after a wait if it has gone.
DHomeController::DHomeController(QObject *parent)
    : Controller(parent), m_datasource(ServiceRegistry::instance().find<DHomeDatasource>())
{
}

void DHomeController::onInit()
{
    // Back online: what the student sees is loaded again.
    connect(&ConnectionStatus::instance(), &ConnectionStatus::refreshRequested, this, [this] {
        // Neither call is awaited, so the two requests overlap, unlike the first loads.
        fetchPurchasedCoursesAsync();
        fetchNotificationsAsync();
    });
    initialLoads();
}

QCoro::Task<> DHomeController::initialLoads()
{
    QPointer<DHomeController> self(this);
    // Without a session both requests can only be refused; the sign-in
    // starts them for the new user. The session is known once the
    // credential store has answered.
    auto &registry = ServiceRegistry::instance();
    QPointer<HiveServices> hive = registry.isRegistered<HiveServices>() ? registry.find<HiveServices>() : nullptr;
    if (hive && !hive->tokenKnown())
        co_await hive->whenTokenKnown();
    if (!self)
        co_return;
    // hive is tested again because the service may have gone during the wait, which clears the
    // QPointer. This path ends without initialLoadsFinished.
    if (!hive || !hive->getToken()) {
        qCInfo(lcHome).noquote() << "No session: purchases and notifications load after sign-in";
        co_return;
    }
    // A failed load is handled inside the call, so the notifications still follow, and
    // initialLoadsFinished means done, not succeeded.
    co_await fetchPurchasedCoursesAsync();
    if (!self)
        co_return;
    co_await fetchNotificationsAsync();
    if (self)
        emit initialLoadsFinished();
}

void DHomeController::fetchPurchasedCourses()
{
    fetchPurchasedCoursesAsync();
}

void DHomeController::fetchNotifications()
{
    fetchNotificationsAsync();
}

QCoro::Task<> DHomeController::fetchPurchasedCoursesAsync()
{
    QPointer<DHomeController> self(this);
    QPointer<DHomeDatasource> datasource = m_datasource;
    if (!datasource)
        co_return;
    setCoursesLoading(true);
    // A kept list ends the loading state early; without one the flag stays set until the answer.
    const auto result = co_await datasource->fetchPurchasedCourses([this](const QList<PurchaseCourseModel> &kept) {
        m_purchasedCourses.setItems(kept);
        setCoursesLoading(false);
    });
    if (!self)
        co_return;
    // The list is left alone on failure, so kept courses stay visible beside the message.
    if (result.isFailure()) {
        qCInfo(lcHome).noquote() << result.failure().toString();
        ToastUtils::showError(result.failure().message);
    } else {
        m_purchasedCourses.setItems(result.value());
    }
    setCoursesLoading(false);
}

QList<NotificationModel> DHomeController::sortedUnreadFirst(QList<NotificationModel> notifications)
{
    // A stable sort keeps the order within each group: read 1, unread 2, read 3, unread 4 becomes
    // 2, 4, 1, 3.
    std::stable_sort(notifications.begin(), notifications.end(),
                     [](const NotificationModel &a, const NotificationModel &b) {
                         return a.isUnread() && !b.isUnread();
                     });
    return notifications;
}

QCoro::Task<> DHomeController::fetchNotificationsAsync()
{
    QPointer<DHomeController> self(this);
    QPointer<DHomeDatasource> datasource = m_datasource;
    if (!datasource)
        co_return;
    setNotificationsLoading(true);
    const auto result = co_await datasource->fetchNotifications([this](const QList<NotificationModel> &kept) {
        m_notifications.setItems(sortedUnreadFirst(kept));
        setNotificationsLoading(false);
    });
    if (!self)
        co_return;
    if (result.isFailure())
        ToastUtils::showError(result.failure().message);
    else
        m_notifications.setItems(sortedUnreadFirst(result.value()));
    setNotificationsLoading(false);
}

void DHomeController::readNotification(const QVariant &id)
{
    bool ok = false;
    // ok also turns false for text that is not a number, so such an id ends here as well.
    const qint64 value = id.toLongLong(&ok);
    if (!id.isValid() || id.isNull() || !ok) {
        // Without an id there is nothing to mark on the server; the details
        // sheet still opens.
        qCInfo(lcHome).noquote() << "readNotification: the notification has no id";
        return;
    }
    readNotificationAsync(value);
}

QCoro::Task<> DHomeController::readNotificationAsync(qint64 id)
{
    const int row = m_notifications.indexOfId(id);
    if (row < 0) {
        ToastUtils::showError(notFoundText);
        co_return;
    }
    // A copy, not a reference: a load during the wait may replace the list, and the restore below
    // still needs the record.
    const NotificationModel original = m_notifications.items().at(row);
    // The mark shows before the server has answered and is taken back if the answer is no.
    m_notifications.replaceAt(row, original.copyWith(QStringLiteral("read")));

    QPointer<DHomeController> self(this);
    QPointer<DHomeDatasource> datasource = m_datasource;
    // Without a data source nothing can be confirmed, so the mark is taken back as after a
    // refusal.
    const bool confirmed = datasource ? co_await datasource->readNotification(id) : false;
    if (!self || confirmed)
        co_return;
    // Restore this notification, wherever a load in between has put it.
    int at = row;
    // The old row is tried first. If the list has become shorter or another notification stands
    // there, the id is searched; when it is gone, only the message is shown.
    if (at >= m_notifications.count() || m_notifications.items().at(at).id != original.id)
        at = m_notifications.indexOfId(id);
    if (at >= 0)
        m_notifications.replaceAt(at, original.copyWith(QStringLiteral("unread")));
    ToastUtils::showError(markReadFailedText);
}

// Hours appear only when they are not zero: 125 gives 02:05, while 3725 gives 1 hour and a rest of
// 125, so 01:02:05.
QString DHomeController::formatHHMMSS(qint64 seconds)
{
    const qint64 hours = qint64(double(seconds) / 3600.0);
    // In C++ the remainder takes the sign of the dividend; adding 3600 and reducing again keeps
    // rest within 0 to 3599.
    const qint64 rest = ((seconds % 3600) + 3600) % 3600;
    const qint64 minutes = rest / 60;
    const qint64 secs = rest % 60;
    auto two = [](qint64 n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    if (hours == 0)
        return two(minutes) + QLatin1Char(':') + two(secs);
    return two(hours) + QLatin1Char(':') + two(minutes) + QLatin1Char(':') + two(secs);
}

// Both the kept list and the final answer clear the flag; the comparison lets only the first of
// them emit.
void DHomeController::setCoursesLoading(bool loading)
{
    if (loading == m_coursesLoading)
        return;
    m_coursesLoading = loading;
    emit coursesLoadingChanged();
}

void DHomeController::setNotificationsLoading(bool loading)
{
    if (loading == m_notificationsLoading)
        return;
    m_notificationsLoading = loading;
    emit notificationsLoadingChanged();
}

} // namespace lumora

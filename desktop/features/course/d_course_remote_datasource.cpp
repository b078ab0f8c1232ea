// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/course/d_course_remote_datasource.h"

#include "core/utils/logging.h"
#include "core/services/offline_queue.h"

#include <QPointer>
#include <QtDebug>

namespace lumora {

// Loads a course's chapters through the cached list request and sends read marks one by one.
// toggleItemRead() appends to m_toggles and starts sendToggles() only when no loop is running;
// that loop drains the list from the front, so marks added while it waits are picked up by the
// same loop.
DCourseRemoteDatasource::DCourseRemoteDatasource(Connectivity *connectivity, QObject *parent)
    : RemoteDatasource(connectivity, parent)
{
}

QCoro::Task<Result<QList<ContentModel>>> DCourseRemoteDatasource::fetchCourseContent(QString courseId,
                                                                                     Kept<QList<ContentModel>> kept)
{
    co_return co_await getListCached<ContentModel>(
        QStringLiteral("courses/%1/content").arg(courseId), {},
        [](const boost::json::object &o) { return ContentModel::fromJson(o); }, QStringLiteral("data"), kept);
}

void DCourseRemoteDatasource::toggleItemRead(qint64 courseId, boost::json::object body)
{
    m_toggles.append({courseId, std::move(body)});
    if (!m_sendingToggles)
        sendToggles();
}

QCoro::Task<> DCourseRemoteDatasource::sendToggles()
{
    // The object can be destroyed while the coroutine is suspended; self becomes null then, so it
    // is tested before the loop touches a member again.
    QPointer<DCourseRemoteDatasource> self(this);
    m_sendingToggles = true;
    while (!m_toggles.isEmpty()) {
        // Taken out before sending, so a mark whose sending throws is logged and dropped, and the
        // loop goes on to the next.
        const auto [courseId, body] = m_toggles.takeFirst();
        const QString path = QStringLiteral("courses/%1/toggle").arg(courseId);
        try {
            if (OfflineQueue *queue = OfflineQueue::registered()) {
                const bool connected = co_await isConnected();
                if (self && (co_await queue->sendOrQueue(path, body, connected)).outcome
                        == OfflineQueue::Outcome::Refused)
                    qCInfo(lcCourses).noquote() << "toggleItemRead: the read mark could not be sent nor kept to send later";
            } else {
                co_await RestApiService::post(path, body);
            }
        } catch (const std::exception &e) {
            qCInfo(lcCourses).noquote() << QStringLiteral("toggleItemRead: ") + QString::fromUtf8(e.what());
        }
        if (!self)
            co_return;
    }
    m_sendingToggles = false;
}

} // namespace lumora

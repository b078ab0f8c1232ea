// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/home/home_data_controller.h"

#include "core/service_registry.h"
#include "desktop/features/home/home_remote_datasource.h"

#include <QRandomGenerator>
#include <algorithm>

namespace lumora {

// Loads the instructors when the controller becomes ready, shuffles them and puts them in the list
// model that QML reads. The loading flag goes up before the request and down after it, and
// `changed` is emitted both times. Closing the controller cancels the datasource's loads.
HomeDataController::HomeDataController(QObject *parent)
    : Controller(parent), m_datasource(ServiceRegistry::instance().find<HomeRemoteDatasource>())
{
}

void HomeDataController::shuffleUniformly(QList<UserModel> &list)
{
    // Fisher-Yates over the system's random source.
    std::shuffle(list.begin(), list.end(), *QRandomGenerator::global());
}

void HomeDataController::updateFetchingInstructorsLoading(bool value)
{
    m_fetchingInstructorsLoading = value;
    emit changed();
}

QCoro::Task<> HomeDataController::fetchAllInstructors()
{
    QPointer<HomeDataController> self(this);
    updateFetchingInstructorsLoading(true);
    Result<QList<UserModel>> result = co_await m_datasource->fetchAllInstructors();
    // The controller can be destroyed or closed while the request is awaited, so this test must
    // come before any member is touched.
    if (!self || isClosed())
        co_return;
    // A failure shows nothing; the list keeps what it held.
    if (result.isSuccess()) {
        QList<UserModel> received = std::move(result.value());
        // Shuffled before it reaches the model, so views only get the final order.
        m_shuffle(received);
        m_instructors.setItems(received);
    }
    updateFetchingInstructorsLoading(false);
}

void HomeDataController::onReady()
{
    QCoro::connect(fetchAllInstructors(), this, [] {});
}

void HomeDataController::onClose()
{
    if (m_datasource)
        m_datasource->cancelLoads();
}

} // namespace lumora

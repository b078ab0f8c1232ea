// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/controller.h"
#include "desktop/features/home/instructors_list_model.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <qcoro/qcorotask.h>

namespace lumora {

class HomeRemoteDatasource;

// The instructors page's data: registered by the home card for the shell's
// route, loaded once by its ready hook. It notifies as a whole (`changed`).
class HomeDataController : public lumora::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Found in the ServiceRegistry")
    Q_PROPERTY(lumora::InstructorsListModel *instructors READ instructors NOTIFY changed)
    Q_PROPERTY(bool fetchingInstructorsLoading READ fetchingInstructorsLoading NOTIFY changed)
public:
    // Looks up HomeRemoteDatasource in the registry.
    explicit HomeDataController(QObject *parent = nullptr);

    InstructorsListModel *instructors() { return &m_instructors; }
    bool fetchingInstructorsLoading() const { return m_fetchingInstructorsLoading; }

    QCoro::Task<> fetchAllInstructors();
    void updateFetchingInstructorsLoading(bool value);

    // The order of a received list: uniformly random. Tests give their own
    // source of random numbers.
    using Shuffle = std::function<void(QList<UserModel> &)>;
    static void shuffleUniformly(QList<UserModel> &list);
    void setShuffle(Shuffle shuffle) { m_shuffle = std::move(shuffle); }

    void onReady() override;
    void onClose() override;

signals:
    void changed();

private:
    QPointer<HomeRemoteDatasource> m_datasource;
    InstructorsListModel m_instructors;
    bool m_fetchingInstructorsLoading = false;
    Shuffle m_shuffle = &HomeDataController::shuffleUniformly;
};

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/services/remote_datasource.h"
#include "features/auth/user_model.h"

namespace lumora {

// The instructors list. It holds the shared connectivity source but asks
// it nothing: a failed request tells.
class HomeRemoteDatasource : public RemoteDatasource
{
    Q_OBJECT
public:
    explicit HomeRemoteDatasource(Connectivity *connectivity, QObject *parent = nullptr)
        : RemoteDatasource(connectivity, parent)
    {
    }

    // GET instructors, the list at "data.users"; any error on the way
    // gives UnknownFailure with its text.
    QCoro::Task<Result<QList<UserModel>>> fetchAllInstructors();
};

} // namespace lumora

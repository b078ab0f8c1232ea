// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/home/home_remote_datasource.h"

namespace lumora {

// Requests the instructors and turns the answer, or anything thrown on the way, into a Result, so
// callers need no try block around the await.
QCoro::Task<Result<QList<UserModel>>> HomeRemoteDatasource::fetchAllInstructors()
{
    // No connectivity check before this request.
    std::exception_ptr error;
    try {
        const ApiResponse response = co_await RestApiService::get(QStringLiteral("instructors"), {}, &m_loads);
        co_return ApiResponseHandler::handleListResponse<UserModel>(response, &UserModel::fromJson,
                                                                    QStringLiteral("data.users"));
    } catch (...) {
        // Kept past the handler, then turned into the failure's text by the last return.
        error = std::current_exception();
    }
    co_return UnknownFailure(errorText(error));
}

} // namespace lumora

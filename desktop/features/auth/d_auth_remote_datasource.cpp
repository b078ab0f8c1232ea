// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/auth/d_auth_remote_datasource.h"

#include "core/localization.h"
#include "core/services/hive_services.h"
#include "core/utils/json_reader.h"
#include "core/utils/logging.h"
#include "core/utils/toast_utils.h"
#include "features/auth/login_answer.h"

#include <QPointer>
#include <QtDebug>

namespace lumora {

namespace json = boost::json;

// Posts the sign-in, code and password reset requests and turns their answers into results. Each
// reports trouble in its own way: login() lets errors reach guarded(), sendOtp() returns an
// UnknownFailure, and resetMobilePassword() shows the toast itself and returns a bool. Only
// login() stores anything, handing the answer's token to HiveServices before it reads the user.
DAuthRemoteDatasource::DAuthRemoteDatasource(HiveServices *hive, Connectivity *connectivity, QObject *parent)
    : RemoteDatasource(connectivity, parent), m_hive(hive)
{
}

// Decides success for the two recovery requests; login() leaves its answer to
// handleSingleResponse(). Other 2xx codes, such as 204, count as refusals here.
static bool isAccepted(int status)
{
    return status == 200 || status == 201;
}

QCoro::Task<Result<UserModel>> DAuthRemoteDatasource::login(QString username, QString password,
                                                            QString countryCode)
{
    // Held apart from `this`: the route (and this data source) may go
    // while the request runs.
    QPointer<HiveServices> hive = m_hive;
    // Capturing by reference works because this coroutine waits for guarded() to finish, which
    // keeps its parameters and `hive` alive for the lambda.
    co_return co_await guarded([&]() -> QCoro::Task<Result<UserModel>> {
        try {
            const json::object body{
                {"username", toJsonString(username)},
                {"password", toJsonString(password)},
                {"country_code", toJsonString(countryCode)},
            };
            const ApiResponse response = co_await RestApiService::post(QStringLiteral("login"), body);
            // The optional is passed on as it is, so setToken() is called even when it holds no
            // token.
            const std::optional<QString> token = loginTokenOf(ApiResponseHandler::decodeJson(response));
            // Stored before the user counts as signed in.
            if (hive)
                co_await hive->setToken(token);
            co_return ApiResponseHandler::handleSingleResponse<UserModel>(response, &UserModel::fromJson,
                                                                          QStringLiteral("data.user"));
        } catch (const std::exception &e) {
            // The error's own text only: never the bodies or the token.
            qCInfo(lcSession).noquote() << QStringLiteral("ERROR ") + QString::fromUtf8(e.what());
            // The catch is there for the log line only; guarded() needs the exception to build the
            // Auth failure.
            throw;
        }
    }, FailureKind::Auth);
}

// Works without guarded(), so its own catch must cover everything, including an error while the
// refused answer is decoded. A 422 with the body {"message":"x"} fails with that whole object as
// text, not with x alone.
QCoro::Task<Result<Unit>> DAuthRemoteDatasource::sendOtp(QString identifier, QString countryCode)
{
    try {
        const json::object body{
            {"mobile", toJsonString(identifier)},
            {"country_code", toJsonString(countryCode)},
        };
        const ApiResponse response = co_await RestApiService::post(QStringLiteral("send-otp"), body);
        if (isAccepted(response.statusCode))
            co_return Unit{};
        co_return UnknownFailure(jsonToText(ApiResponseHandler::decodeJson(response)));
    } catch (...) {
        co_return UnknownFailure(errorText(std::current_exception()));
    }
}

QString DAuthRemoteDatasource::resetRefusedText()
{
    return Localization::instance().tr(QStringLiteral("passwordResetFailed"));
}

// The confirmation field is filled from the same argument as the password, so two typed entries
// have to be compared before this call. On false the user has already seen a toast, and a caller
// that shows another would report the failure twice.
QCoro::Task<bool> DAuthRemoteDatasource::resetMobilePassword(QString countryCode, QString mobile, QString code,
                                                             QString password)
{
    try {
        const json::object body{
            {"mobile", toJsonString(mobile)},
            {"country_code", toJsonString(countryCode)},
            {"password", toJsonString(password)},
            {"password_confirmation", toJsonString(password)},
            {"code", toJsonString(code)},
        };
        const ApiResponse response = co_await RestApiService::post(QStringLiteral("reset-password-mobile"), body);
        if (isAccepted(response.statusCode))
            co_return true;
        const json::value answer = ApiResponseHandler::decodeJson(response);
        // get_object() requires an object, hence the check before it. A missing key gives null,
        // and a message that is a list instead of a text also ends in resetRefusedText().
        const json::value *message = answer.is_object() ? answer.get_object().if_contains("message") : nullptr;
        // A refusal without a readable message still says what happened.
        ToastUtils::showError(message && message->is_string() ? jsonString(message->get_string())
                                                               : resetRefusedText());
        co_return false;
    } catch (...) {
        const QString text = errorText(std::current_exception());
        qCInfo(lcSession).noquote() << QStringLiteral("ERROR: ") + text;
        ToastUtils::showError(text);
        co_return false;
    }
}

} // namespace lumora

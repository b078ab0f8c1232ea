// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/services/remote_datasource.h"
#include "features/auth/user_model.h"

#include <QPointer>

namespace lumora {

class HiveServices;

// The sign-in request and the two requests of password recovery.
class DAuthRemoteDatasource : public RemoteDatasource
{
    Q_OBJECT
public:
    DAuthRemoteDatasource(HiveServices *hive, Connectivity *connectivity, QObject *parent = nullptr);

    // POST login. The token of the answer is stored before its status is
    // looked at; the user is read at "data.user". Errors on the way become
    // an AuthFailure with the error's text (and an "ERROR " log line).
    QCoro::Task<Result<UserModel>> login(QString username, QString password, QString countryCode);
    // POST send-otp. 200 and 201 succeed; any other status fails with the
    // answer's body in text form. No connectivity check.
    QCoro::Task<Result<Unit>> sendOtp(QString identifier, QString countryCode);
    // POST reset-password-mobile: true when the password was changed. A
    // refusal or an error is shown as an error toast here.
    QCoro::Task<bool> resetMobilePassword(QString countryCode, QString mobile, QString code, QString password);

    // The text shown when a refused new password carries no message.
    static QString resetRefusedText();

private:
    QPointer<HiveServices> m_hive;
};

} // namespace lumora

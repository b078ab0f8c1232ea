#pragma once

#include "core/services/remote_datasource.h"
#include "features/auth/user_model.h"

namespace lumora {

// The remote operations shared by the start gate, the session and the
// application flags.
class SharedRemoteDatasources : public RemoteDatasource
{
    Q_OBJECT
public:
    explicit SharedRemoteDatasources(Connectivity *connectivity, QObject *parent = nullptr)
        : RemoteDatasource(connectivity, parent)
    {
    }

    // GET panel/profile-setting, the user at "data.user". An error of the
    // request itself (no response after the retries) reaches the caller.
    QCoro::Task<Result<UserModel>> getUserDataDesktop();
    // POST logout without a body; the answer is not read and errors are
    // dropped. The request is built before the first suspension, so it
    // carries the token of the moment of the call.
    QCoro::Task<> logout();
    // GET is-in-review; false on any error.
    QCoro::Task<bool> isReviewing();

    // The review flag as the answer's "data"."is_reviewing" gives it.
    static bool reviewFlag(const boost::json::value *value);
};

} // namespace lumora

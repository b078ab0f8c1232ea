// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/services/remote_datasource.h"
#include "features/auth/user_model.h"
#include "features/courses/course_model.h"
#include "features/courses/datum.h"

#include <QVariantList>

namespace lumora {

// The catalogue's course lists. Only `free` and `sort` are used by the
// program's own callers; the rest follow the server's filters.
struct ClassesOptions {
    int offset = 0;
    bool upcoming = false;
    bool free = false;
    bool discount = false;
    bool downloadable = false;
    bool reward = false;
    bool bundle = false;
    std::optional<QString> sort;
    std::optional<QVariantList> filterOption;
};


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
    // The answer is kept for the next start (conditional when kept).
    QCoro::Task<Result<UserModel>> getUserDataDesktop();
    // The profile kept from the last load of this session's account, if any.
    std::optional<UserModel> keptUser() const;
    // POST logout without a body; the answer is not read and errors are
    // dropped. The request is built before the first suspension, so it
    // carries the token of the moment of the call.
    QCoro::Task<> logout();
    // GET is-in-review; false on any error.
    QCoro::Task<bool> isReviewing();

    // The review flag as the answer's "data"."is_reviewing" gives it.
    static bool reviewFlag(const boost::json::value *value);

    using ClassesOptions = lumora::ClassesOptions;
    // The query of fetchClasses, in its fixed order.
    static RestApiService::Query classesQuery(const ClassesOptions &options);
    // GET courses (or bundles), the list at "data" (or "data.bundles").
    // Each list kept from the last load goes to `kept` first.
    QCoro::Task<Result<QList<CourseModel>>> fetchClasses(ClassesOptions options = {},
                                                         Kept<QList<CourseModel>> kept = {});
    // GET featured-courses, the list at "data".
    QCoro::Task<Result<QList<CourseModel>>> fetchFeaturedCourses(Kept<QList<CourseModel>> kept = {});
    // GET pakages, the list at "data".
    QCoro::Task<Result<QList<Datum>>> fetchPackages(Kept<QList<Datum>> kept = {});
};

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/shared/shared_courses_controller.h"

#include "core/network/connection_status.h"
#include "core/service_registry.h"
#include "core/utils/toast_utils.h"
#include "features/shared/shared_remote_datasources.h"

#include <qcoro/qcorotask.h>

#include <vector>

namespace lumora {

namespace {

// Asks once; a Failure becomes an error toast and leaves the list alone.
// The controller may be gone when the answer arrives (tests reset the
// registry): then nothing is touched.
// Callers name the call before awaiting: GCC 12 destroys a lambda with
// captures of class type twice when it is made inside a co_await expression.
template<class T>
QCoro::Task<> load(QPointer<SharedCoursesController> self,
                   std::function<QCoro::Task<Result<QList<T>>>(Kept<QList<T>>)> call,
                   QList<T> SharedCoursesController::*list, void (SharedCoursesController::*changed)())
{
    // The list kept from the last load shows at once; the fresh one replaces it.
    const auto show = [self, list, changed](const QList<T> &items) {
        if (!self)
            return;
        (self.data()->*list) = items;
        emit(self.data()->*changed)();
    };
    const Result<QList<T>> result = co_await call(show);
    if (!self)
        co_return;
    if (result.isFailure()) {
        ToastUtils::showError(result.failure().message);
        co_return;
    }
    show(result.value());
}

} // namespace

SharedCoursesController::SharedCoursesController(QObject *parent)
    : Controller(parent), m_datasource(ServiceRegistry::instance().find<SharedRemoteDatasources>())
{
}

QCoro::Task<> SharedCoursesController::fetchFreeCoursesClasses()
{
    SharedRemoteDatasources::ClassesOptions options;
    options.free = true;
    const auto fetch = [this, options](Kept<QList<CourseModel>> kept) {
        return m_datasource->fetchClasses(options, kept);
    };
    co_await load<CourseModel>(this, fetch, &SharedCoursesController::m_freeCourses,
                               &SharedCoursesController::freeCoursesChanged);
}

QCoro::Task<> SharedCoursesController::fetchBestSellersClasses()
{
    SharedRemoteDatasources::ClassesOptions options;
    options.sort = QStringLiteral("bestsellers");
    const auto fetch = [this, options](Kept<QList<CourseModel>> kept) {
        return m_datasource->fetchClasses(options, kept);
    };
    co_await load<CourseModel>(this, fetch, &SharedCoursesController::m_bestSellerCourses,
                               &SharedCoursesController::bestSellerCoursesChanged);
}

QCoro::Task<> SharedCoursesController::fetchBestRatedClasses()
{
    SharedRemoteDatasources::ClassesOptions options;
    options.sort = QStringLiteral("best_rates");
    const auto fetch = [this, options](Kept<QList<CourseModel>> kept) {
        return m_datasource->fetchClasses(options, kept);
    };
    co_await load<CourseModel>(this, fetch, &SharedCoursesController::m_bestRatedCourses,
                               &SharedCoursesController::bestRatedCoursesChanged);
}

QCoro::Task<> SharedCoursesController::fetchNewestClasses()
{
    SharedRemoteDatasources::ClassesOptions options;
    options.sort = QStringLiteral("newest");
    const auto fetch = [this, options](Kept<QList<CourseModel>> kept) {
        return m_datasource->fetchClasses(options, kept);
    };
    co_await load<CourseModel>(this, fetch, &SharedCoursesController::m_newestCourses,
                               &SharedCoursesController::newestCoursesChanged);
}

QCoro::Task<> SharedCoursesController::fetchFeaturedClasses()
{
    co_await load<CourseModel>(
        this, [this](Kept<QList<CourseModel>> kept) { return m_datasource->fetchFeaturedCourses(kept); },
        &SharedCoursesController::m_featuredCourses, &SharedCoursesController::featuredCoursesChanged);
}

QCoro::Task<> SharedCoursesController::fetchpackages()
{
    co_await load<Datum>(
        this, [this](Kept<QList<Datum>> kept) { return m_datasource->fetchPackages(kept); },
        &SharedCoursesController::m_packages, &SharedCoursesController::packagesChanged);
}

QCoro::Task<> SharedCoursesController::loadAll()
{
    QPointer<SharedCoursesController> self(this);
    setLoading(true);
    // Started in this order without waiting between them; each handles its
    // own failure.
    std::vector<QCoro::Task<>> loads;
    loads.push_back(fetchpackages());
    loads.push_back(fetchFeaturedClasses());
    loads.push_back(fetchFreeCoursesClasses());
    loads.push_back(fetchNewestClasses());
    loads.push_back(fetchBestRatedClasses());
    loads.push_back(fetchBestSellersClasses());
    for (auto &task : loads)
        co_await std::move(task);
    if (!self)
        co_return;
    setLoading(false);
    emit loadsFinished();
}

void SharedCoursesController::openFreeCourses()
{
    if (m_freeCourses.isEmpty())
        QCoro::connect(fetchFreeCoursesClasses(), this, [] {});
}

void SharedCoursesController::onReady()
{
    // Back online: the catalogue is loaded again.
    connect(&ConnectionStatus::instance(), &ConnectionStatus::refreshRequested, this,
            [this] { QCoro::connect(loadAll(), this, [] {}); });
    QCoro::connect(loadAll(), this, [] {});
}

void SharedCoursesController::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

} // namespace lumora

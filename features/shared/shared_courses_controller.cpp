#include "features/shared/shared_courses_controller.h"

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
template<class T>
QCoro::Task<> load(QPointer<SharedCoursesController> self, QCoro::Task<Result<QList<T>>> call,
                   QList<T> SharedCoursesController::*list, void (SharedCoursesController::*changed)())
{
    const Result<QList<T>> result = co_await std::move(call);
    if (!self)
        co_return;
    if (result.isFailure()) {
        ToastUtils::showError(result.failure().message);
        co_return;
    }
    (self.data()->*list) = result.value();
    emit(self.data()->*changed)();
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
    co_await load<CourseModel>(this, m_datasource->fetchClasses(options), &SharedCoursesController::m_freeCourses,
                               &SharedCoursesController::freeCoursesChanged);
}

QCoro::Task<> SharedCoursesController::fetchBestSellersClasses()
{
    SharedRemoteDatasources::ClassesOptions options;
    options.sort = QStringLiteral("bestsellers");
    co_await load<CourseModel>(this, m_datasource->fetchClasses(options),
                               &SharedCoursesController::m_bestSellerCourses,
                               &SharedCoursesController::bestSellerCoursesChanged);
}

QCoro::Task<> SharedCoursesController::fetchBestRatedClasses()
{
    SharedRemoteDatasources::ClassesOptions options;
    options.sort = QStringLiteral("best_rates");
    co_await load<CourseModel>(this, m_datasource->fetchClasses(options),
                               &SharedCoursesController::m_bestRatedCourses,
                               &SharedCoursesController::bestRatedCoursesChanged);
}

QCoro::Task<> SharedCoursesController::fetchNewestClasses()
{
    SharedRemoteDatasources::ClassesOptions options;
    options.sort = QStringLiteral("newest");
    co_await load<CourseModel>(this, m_datasource->fetchClasses(options), &SharedCoursesController::m_newestCourses,
                               &SharedCoursesController::newestCoursesChanged);
}

QCoro::Task<> SharedCoursesController::fetchFeaturedClasses()
{
    co_await load<CourseModel>(this, m_datasource->fetchFeaturedCourses(),
                               &SharedCoursesController::m_featuredCourses,
                               &SharedCoursesController::featuredCoursesChanged);
}

QCoro::Task<> SharedCoursesController::fetchpackages()
{
    co_await load<Datum>(this, m_datasource->fetchPackages(), &SharedCoursesController::m_packages,
                         &SharedCoursesController::packagesChanged);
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

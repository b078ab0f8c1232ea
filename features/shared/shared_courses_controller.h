// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/controller.h"
#include "features/courses/course_model.h"
#include "features/courses/datum.h"

#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

namespace lumora {

class SharedRemoteDatasources;

// The catalogue's six lists, loaded once after the first frame of the run
// and kept across sign-out. On the desktop only the free courses are shown.
class SharedCoursesController : public lumora::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Found in the ServiceRegistry")
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(int freeCoursesCount READ freeCoursesCount NOTIFY freeCoursesChanged)
public:
    // Looks up SharedRemoteDatasources in the registry.
    explicit SharedCoursesController(QObject *parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    const QList<CourseModel> &freeCourses() const { return m_freeCourses; }
    const QList<CourseModel> &bestSellerCourses() const { return m_bestSellerCourses; }
    const QList<CourseModel> &bestRatedCourses() const { return m_bestRatedCourses; }
    const QList<CourseModel> &newestCourses() const { return m_newestCourses; }
    const QList<CourseModel> &featuredCourses() const { return m_featuredCourses; }
    const QList<Datum> &packages() const { return m_packages; }
    int freeCoursesCount() const { return int(m_freeCourses.size()); }

    // Each asks the data source once: a Failure is shown as an error toast
    // and leaves its list as it was; a success replaces the whole list.
    QCoro::Task<> fetchFreeCoursesClasses();
    QCoro::Task<> fetchBestSellersClasses();
    QCoro::Task<> fetchBestRatedClasses();
    QCoro::Task<> fetchNewestClasses();
    QCoro::Task<> fetchFeaturedClasses();
    QCoro::Task<> fetchpackages();

    // The six loads, concurrently; isLoading is true until all have ended.
    QCoro::Task<> loadAll();
    // The free courses page opens: retry the load only when nothing is held.
    Q_INVOKABLE void openFreeCourses();

    void onReady() override;

signals:
    void isLoadingChanged();
    void freeCoursesChanged();
    void bestSellerCoursesChanged();
    void bestRatedCoursesChanged();
    void newestCoursesChanged();
    void featuredCoursesChanged();
    void packagesChanged();
    // loadAll has ended (tests, benchmarks).
    void loadsFinished();

private:
    void setLoading(bool loading);

    QPointer<SharedRemoteDatasources> m_datasource;
    QList<CourseModel> m_freeCourses;
    QList<CourseModel> m_bestSellerCourses;
    QList<CourseModel> m_bestRatedCourses;
    QList<CourseModel> m_newestCourses;
    QList<CourseModel> m_featuredCourses;
    QList<Datum> m_packages;
    bool m_isLoading = false;
};

} // namespace lumora

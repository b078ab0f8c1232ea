#include "desktop/features/course/d_course_remote_datasource.h"

#include "core/utils/logging.h"

#include <QPointer>
#include <QtDebug>

namespace lumora {

DCourseRemoteDatasource::DCourseRemoteDatasource(Connectivity *connectivity, QObject *parent)
    : RemoteDatasource(connectivity, parent)
{
}

QCoro::Task<Result<QList<ContentModel>>> DCourseRemoteDatasource::fetchCourseContent(QString courseId)
{
    co_return co_await getList<ContentModel>(QStringLiteral("courses/%1/content").arg(courseId), {},
                                             [](const boost::json::object &o) { return ContentModel::fromJson(o); },
                                             QStringLiteral("data"));
}

void DCourseRemoteDatasource::toggleItemRead(qint64 courseId, boost::json::object body)
{
    m_toggles.append({courseId, std::move(body)});
    if (!m_sendingToggles)
        sendToggles();
}

QCoro::Task<> DCourseRemoteDatasource::sendToggles()
{
    QPointer<DCourseRemoteDatasource> self(this);
    m_sendingToggles = true;
    while (!m_toggles.isEmpty()) {
        const auto [courseId, body] = m_toggles.takeFirst();
        try {
            co_await RestApiService::post(QStringLiteral("courses/%1/toggle").arg(courseId), body);
        } catch (const std::exception &e) {
            qCInfo(lcCourses).noquote() << QStringLiteral("toggleItemRead: ") + QString::fromUtf8(e.what());
        }
        if (!self)
            co_return;
    }
    m_sendingToggles = false;
}

} // namespace lumora

#pragma once

#include "core/services/remote_datasource.h"
#include "features/single_course/content_model.h"

namespace lumora {

// The content of one course, and the read mark of its items.
class DCourseRemoteDatasource : public RemoteDatasource
{
    Q_OBJECT
public:
    explicit DCourseRemoteDatasource(Connectivity *connectivity, QObject *parent = nullptr);

    // GET courses/{id}/content, the chapters at "data". An empty id leaves
    // the segment empty (the server then refuses the request).
    QCoro::Task<Result<QList<ContentModel>>> fetchCourseContent(QString courseId);

    // POST courses/{id}/toggle with `body`. The answer is not read and a
    // failure is only logged: the mark shown stays as the student set it.
    // Marks go out one after another, so quick clicks reach the server in
    // the order they were made and it keeps the last one.
    void toggleItemRead(qint64 courseId, boost::json::object body);

private:
    QCoro::Task<> sendToggles();

    QList<std::pair<qint64, boost::json::object>> m_toggles;
    bool m_sendingToggles = false;
};

} // namespace lumora

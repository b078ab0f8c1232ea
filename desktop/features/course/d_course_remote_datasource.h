// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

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
    // The content kept from the last load goes to `kept` first.
    QCoro::Task<Result<QList<ContentModel>>> fetchCourseContent(QString courseId, Kept<QList<ContentModel>> kept = {});

    // POST courses/{id}/toggle with `body`. The answer is not read: the
    // mark shown stays as the student set it. Marks go out one after
    // another, so quick clicks reach the server in the order they were made
    // and it keeps the last one. Offline, or when the server cannot be
    // reached, a mark waits in the offline queue and is sent, in order,
    // when the connection returns.
    void toggleItemRead(qint64 courseId, boost::json::object body);

private:
    QCoro::Task<> sendToggles();

    QList<std::pair<qint64, boost::json::object>> m_toggles;
    bool m_sendingToggles = false;
};

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/courses/notification_model.h"

#include "core/utils/json_reader.h"

namespace lumora {

NotificationModel NotificationModel::fromJson(const boost::json::object &json)
{
    const JsonReader r(json, "NotificationModel");
    NotificationModel n;
    n.id = r.integer("id");
    n.title = r.text("title");
    n.message = r.text("message");
    n.type = r.text("type");
    n.status = r.text("status");
    n.createdAt = r.integer("created_at");
    return n;
}

boost::json::object NotificationModel::toJson() const
{
    JsonWriter w;
    w.put("id", id)
        .put("title", title)
        .put("message", message)
        .put("type", type)
        .put("status", status)
        .put("created_at", createdAt);
    return w.take();
}

NotificationModel NotificationModel::copyWith(const QString &newStatus) const
{
    NotificationModel n = *this;
    n.status = newStatus;
    return n;
}

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/courses/notification_model.h"

#include "core/utils/json_fields.h"

namespace lumora {

// Reads and writes notifications through one shared table of JSON keys, and makes altered copies
// of them.
const auto kNotificationModelFields = std::tuple{
    field("id", &NotificationModel::id),           field("title", &NotificationModel::title),
    field("message", &NotificationModel::message), field("type", &NotificationModel::type),
    field("status", &NotificationModel::status),   field("created_at", &NotificationModel::createdAt),
};

NotificationModel NotificationModel::fromJson(const boost::json::object &json)
{
    return readRecord<NotificationModel>(json, "NotificationModel", kNotificationModelFields);
}

boost::json::object NotificationModel::toJson() const
{
    return writeRecord(*this, kNotificationModelFields);
}

NotificationModel NotificationModel::copyWith(const QString &newStatus) const
{
    // Copying the whole record first carries over members added later without a change here. The
    // copy's status is always set, even for an empty text, which counts as neither read nor
    // unread.
    NotificationModel n = *this;
    n.status = newStatus;
    return n;
}

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <boost/json.hpp>

#include <QString>
#include <optional>

namespace lumora {

// One notification of the signed-in student. Never changed in place: a new
// status makes a new record (copyWith).
struct NotificationModel {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QString> message; // HTML
    std::optional<QString> type;
    std::optional<QString> status; // "read" or "unread"
    std::optional<qint64> createdAt; // seconds since the epoch, UTC

    static NotificationModel fromJson(const boost::json::object &json);
    boost::json::object toJson() const;

    NotificationModel copyWith(const QString &newStatus) const;
    bool isRead() const { return status == QStringLiteral("read"); }
    bool isUnread() const { return status == QStringLiteral("unread"); }
};

} // namespace lumora

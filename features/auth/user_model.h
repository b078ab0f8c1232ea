// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <boost/json.hpp>

#include <QString>
#include <optional>

namespace lumora {

// The group a platform user belongs to.
struct UserGroup {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> status;
    std::optional<qint64> commission;
    std::optional<qint64> discount;

    static UserGroup fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
    bool operator==(const UserGroup &) const = default;
};

// A platform user as the server describes it: the signed-in student, an
// instructor, the writer of an article or a comment.
struct UserModel {
    std::optional<qint64> id;
    std::optional<QString> fullName;
    std::optional<QString> roleName;
    std::optional<QString> bio;
    std::optional<QString> offline;        // any value, in its text form
    std::optional<QString> offlineMessage;
    std::optional<QString> verified;       // any value, in its text form
    std::optional<QString> rate;           // any value, in its text form
    std::optional<QString> avatar;         // an image URL
    std::optional<QString> meetingStatus;
    std::optional<UserGroup> userGroup;
    std::optional<QString> address;

    // Raises DecodingError for a value of the wrong type ("email" included,
    // although it is not kept).
    static UserModel fromJson(const boost::json::object &json);
    // Absent fields as null; "user_group" only when there is a group;
    // never "email".
    boost::json::object toJson() const;
    bool operator==(const UserModel &) const = default;
};

} // namespace lumora

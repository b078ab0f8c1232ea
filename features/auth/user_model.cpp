// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/auth/user_model.h"

#include "core/utils/json_fields.h"

namespace lumora {

// Maps user and group records to and from JSON through one field table per record. Reading and
// writing share the table, so a key renamed or a line removed changes both directions at once, and
// a new member stays out of the JSON until it gets a line.
const auto kUserGroupFields = std::tuple{
    field("id", &UserGroup::id),
    field("name", &UserGroup::name),
    field("status", &UserGroup::status),
    field("commission", &UserGroup::commission),
    field("discount", &UserGroup::discount),
};

UserGroup UserGroup::fromJson(const boost::json::object &json)
{
    return readRecord<UserGroup>(json, "UserGroup", kUserGroupFields);
}

boost::json::object UserGroup::toJson() const
{
    return writeRecord(*this, kUserGroupFields);
}

// The fields read with anyAsText accept values of different kinds but are held as text, so the
// original kind is not kept for toJson. "email" is bound to no member: its type is checked and the
// value dropped.
const auto kUserModelFields = std::tuple{
    field("id", &UserModel::id),
    field("full_name", &UserModel::fullName),
    field("role_name", &UserModel::roleName),
    field("bio", &UserModel::bio),
    field("offline", &UserModel::offline, &JsonReader::anyAsText),
    checked("email", &JsonReader::text),
    field("offline_message", &UserModel::offlineMessage),
    field("verified", &UserModel::verified, &JsonReader::anyAsText),
    field("rate", &UserModel::rate, &JsonReader::anyAsText),
    field("avatar", &UserModel::avatar),
    field("meeting_status", &UserModel::meetingStatus),
    field("user_group", &UserModel::userGroup),
    field("address", &UserModel::address),
};

UserModel UserModel::fromJson(const boost::json::object &json)
{
    return readRecord<UserModel>(json, "UserModel", kUserModelFields);
}

boost::json::object UserModel::toJson() const
{
    return writeRecord(*this, kUserModelFields);
}

} // namespace lumora

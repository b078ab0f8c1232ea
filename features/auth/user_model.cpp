// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/auth/user_model.h"

#include "core/utils/json_reader.h"

namespace lumora {

UserGroup UserGroup::fromJson(const boost::json::object &json)
{
    const JsonReader r(json, "UserGroup");
    UserGroup g;
    g.id = r.integer("id");
    g.name = r.text("name");
    g.status = r.text("status");
    g.commission = r.integer("commission");
    g.discount = r.integer("discount");
    return g;
}

boost::json::object UserGroup::toJson() const
{
    return JsonWriter()
        .put("id", id)
        .put("name", name)
        .put("status", status)
        .put("commission", commission)
        .put("discount", discount)
        .take();
}

UserModel UserModel::fromJson(const boost::json::object &json)
{
    const JsonReader r(json, "UserModel");
    UserModel u;
    u.id = r.integer("id");
    u.fullName = r.text("full_name");
    u.roleName = r.text("role_name");
    u.bio = r.text("bio");
    u.offline = r.anyAsText("offline");
    r.text("email"); // checked, not kept
    u.offlineMessage = r.text("offline_message");
    u.verified = r.anyAsText("verified");
    u.rate = r.anyAsText("rate");
    u.avatar = r.text("avatar");
    u.meetingStatus = r.text("meeting_status");
    u.userGroup = r.record<UserGroup>("user_group");
    u.address = r.text("address");
    return u;
}

boost::json::object UserModel::toJson() const
{
    JsonWriter w;
    w.put("id", id)
        .put("full_name", fullName)
        .put("role_name", roleName)
        .put("bio", bio)
        .put("offline", offline)
        .put("offline_message", offlineMessage)
        .put("verified", verified)
        .put("rate", rate)
        .put("avatar", avatar)
        .put("meeting_status", meetingStatus);
    if (userGroup)
        w.putRecord("user_group", userGroup);
    w.put("address", address);
    return w.take();
}

} // namespace lumora

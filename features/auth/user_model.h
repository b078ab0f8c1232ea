#pragma once

#include <boost/json.hpp>

#include <QString>
#include <optional>

namespace lumora {

// A user's group on the platform.
struct UserGroup {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> status;
    std::optional<qint64> commission;
    std::optional<qint64> discount;

    static UserGroup fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

// A platform user: the signed-in student, an instructor, a blog writer.
struct UserModel {
    std::optional<qint64> id;
    std::optional<QString> fullName;
    std::optional<QString> roleName;
    std::optional<QString> bio;
    std::optional<QString> offline;
    std::optional<QString> offlineMessage;
    std::optional<QString> verified;
    std::optional<QString> rate;
    std::optional<QString> avatar;
    std::optional<QString> meetingStatus;
    std::optional<UserGroup> userGroup;
    std::optional<QString> address;

    static UserModel fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

} // namespace lumora

// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/auth/user_model.h"

#include <boost/json.hpp>

#include <QList>
#include <QString>
#include <optional>

namespace lumora {

// Permissions on a course or a content item.
struct Can {
    // Each permission has three states: granted, refused and not sent. Testing the optional alone
    // answers only whether it was sent, so value_or(false) is the way to ask for a granted one.
    std::optional<bool> pin;
    std::optional<bool> resolve;
    std::optional<bool> update;
    std::optional<bool> view;

    // The keys are not here but in the table of course_model.cpp. A member added to this struct is
    // neither read nor written until it has an entry there; the same holds for the other records
    // below.
    static Can fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

// Both figures are kept as the JSON values received, so a number, a text or a null can be in them.
// Check the kind before use.
struct Sales {
    std::optional<boost::json::value> count;
    std::optional<boost::json::value> amount;

    static Sales fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

// A course's ratings by aspect; 0 where the server gives none.
struct RateType {
    double contentQuality = 0;
    double instructorSkills = 0;
    double purchaseWorth = 0;
    double supportQuality = 0;

    static RateType fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

// The dates are held only as numbers and nothing here compares them with the present, so code that
// shows an offer has to decide for itself whether it is running.
struct ActiveSpecialOffer {
    std::optional<qint64> id;
    std::optional<qint64> creatorId;
    std::optional<qint64> webinarId;
    // This and subscribeId are raw JSON, unlike the integer ids around them, so they cannot be
    // compared with a qint64 directly.
    std::optional<boost::json::value> bundleId;
    std::optional<boost::json::value> subscribeId;
    std::optional<qint64> registrationPackageId;
    std::optional<QString> name;
    std::optional<qint64> percent;
    std::optional<QString> status;
    std::optional<qint64> createdAt;
    std::optional<qint64> fromDate;
    std::optional<qint64> toDate;

    static ActiveSpecialOffer fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

// A localized title; the server names it `title` or, in some answers, `name`.
struct Translations {
    std::optional<qint64> id;
    std::optional<qint64> offlineBankSpecificationId;
    std::optional<QString> locale;
    std::optional<QString> title;

    static Translations fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

// The two colours are kept as the texts received and are not checked on reading. BlogViews reads
// them by different functions, color by badgeTitleColor and background by ColorUtils, so the two
// need not share a format.
struct Badge {
    std::optional<qint64> id;
    // Not a full address: BlogViews::card puts badgeIconBaseUrl before it.
    std::optional<QString> icon;
    std::optional<QString> color;
    std::optional<QString> background;
    std::optional<qint64> startAt;
    std::optional<qint64> endAt;
    // An integer, not a bool. A set optional holding 0 still tests true, so look at the value as
    // well.
    std::optional<qint64> enable;
    std::optional<qint64> createdAt;
    std::optional<QString> title;
    std::optional<QList<Translations>> translations;

    static Badge fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

// A badge attached to a course or an article.
struct CustomBadges {
    std::optional<qint64> id;
    std::optional<qint64> productBadgeId;
    std::optional<qint64> targetableId;
    std::optional<QString> targetableType;
    // The attachment can be present without its badge, so test this before reading through it, as
    // BlogViews::card does.
    std::optional<Badge> badge;

    static CustomBadges fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

// A course or bundle as the server describes it.
struct CourseModel {
    // Members without optional, such as this one, fall back to an empty text, 0 or false; use an
    // optional when absence has to be told apart.
    QString thumbnail;
    std::optional<QString> image;
    std::optional<bool> auth;
    std::optional<Can> can;
    std::optional<boost::json::value> canViewError;
    std::optional<qint64> id;
    std::optional<QString> status;
    std::optional<QString> label;
    std::optional<QString> title;
    QString description;
    std::optional<QString> type;
    std::optional<QString> link;
    std::optional<qint64> accessDays;
    qint64 salesCountNumber = 0;
    std::optional<QString> liveWebinarStatus;
    std::optional<bool> authHasBought;
    std::optional<Sales> sales;
    std::optional<bool> isFavorite;
    bool expired = false;
    qint64 expireOn = 0;
    std::optional<QString> priceString;
    std::optional<QString> bestTicketString;
    std::optional<qint64> price; // a real price is truncated
    std::optional<qint64> tax;
    std::optional<qint64> taxWithDiscount;
    std::optional<boost::json::value> bestTicketPrice;
    // 0 means either no discount or none given.
    qint64 discountPercent = 0;
    std::optional<qint64> coursePageTax;
    // Boost.JSON keeps integers and reals as different kinds: 40 is an int64 and 39.5 a double.
    // Reading with as_double() fails for the first; to_number<double>() takes both.
    std::optional<boost::json::value> priceWithDiscount; // integer or real, as sent
    std::optional<qint64> discountAmount;
    std::optional<ActiveSpecialOffer> activeSpecialOffer;
    std::optional<qint64> duration; // seconds
    std::optional<UserModel> teacher;
    qint64 studentsCount = 0;
    std::optional<QString> rate; // any value in its text form: 4.5 -> "4.5"
    std::optional<RateType> rateType;
    std::optional<qint64> createdAt;
    std::optional<qint64> startDate;
    std::optional<qint64> purchasedAt;
    std::optional<qint64> reviewsCount;
    std::optional<qint64> points;
    std::optional<qint64> progress;
    std::optional<qint64> progressPercent;
    std::optional<QString> category; // the name, or the slug of a category object
    std::optional<qint64> capacity;
    QString reservedMeeting;
    QString reservedMeetingUserTimeZone;
    // A number where a bool might be expected; 0 is also the value when the key is absent.
    qint64 isPrivate = 0;
    qint64 lessons = 0;
    QList<UserModel> teacherList; // decoded, never written back
    std::optional<QList<Translations>> translations;
    // Absent and empty are different states here, so a reader has to rule out both before calling
    // first().
    std::optional<QList<CustomBadges>> badges;

    static CourseModel fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

} // namespace lumora

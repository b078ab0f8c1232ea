// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/courses/course_model.h"

#include "core/utils/json_fields.h"

namespace lumora {

// Turns the course records into JSON and back by means of tables. Each tuple pairs JSON keys with
// member pointers, and a type's fromJson and toJson pass the same tuple to readRecord and
// writeRecord, so a key changed in a table changes for both directions. Where the server's form
// varies, a third argument to field names the function that reads that key. The records nest:
// CourseModel holds the smaller ones, CustomBadges holds a Badge, and Badge holds a list of
// Translations.
const auto kCanFields = std::tuple{
    field("pin", &Can::pin),
    field("resolve", &Can::resolve),
    field("update", &Can::update),
    field("view", &Can::view),
};

Can Can::fromJson(const boost::json::object &json)
{
    return readRecord<Can>(json, "Can", kCanFields);
}

boost::json::object Can::toJson() const
{
    return writeRecord(*this, kCanFields);
}

// Both members are raw JSON values, so the table asks for no conversion to a number or text here.
const auto kSalesFields = std::tuple{
    field("count", &Sales::count),
    field("amount", &Sales::amount),
};

Sales Sales::fromJson(const boost::json::object &json)
{
    return readRecord<Sales>(json, "Sales", kSalesFields);
}

boost::json::object Sales::toJson() const
{
    return writeRecord(*this, kSalesFields);
}

// All four ratings name realParsed as their reader, and their members are plain doubles, not
// optionals. A new aspect should follow the same pattern, or it will be read differently from its
// neighbours.
const auto kRateTypeFields = std::tuple{
    field("content_quality", &RateType::contentQuality, &JsonReader::realParsed),
    field("instructor_skills", &RateType::instructorSkills, &JsonReader::realParsed),
    field("purchase_worth", &RateType::purchaseWorth, &JsonReader::realParsed),
    field("support_quality", &RateType::supportQuality, &JsonReader::realParsed),
};

RateType RateType::fromJson(const boost::json::object &json)
{
    return readRecord<RateType>(json, "RateType", kRateTypeFields);
}

// A rating that was missing on reading is held as 0, so the written record cannot tell "not given"
// from a rating of zero.
boost::json::object RateType::toJson() const
{
    return writeRecord(*this, kRateTypeFields);
}

// bundle_id and subscribe_id go into raw JSON members, while the other ids are read as integers.
// Changing a member's type in the header therefore also changes what its entry here accepts.
const auto kActiveSpecialOfferFields = std::tuple{
    field("id", &ActiveSpecialOffer::id),
    field("creator_id", &ActiveSpecialOffer::creatorId),
    field("webinar_id", &ActiveSpecialOffer::webinarId),
    field("bundle_id", &ActiveSpecialOffer::bundleId),
    field("subscribe_id", &ActiveSpecialOffer::subscribeId),
    field("registration_package_id", &ActiveSpecialOffer::registrationPackageId),
    field("name", &ActiveSpecialOffer::name),
    field("percent", &ActiveSpecialOffer::percent),
    field("status", &ActiveSpecialOffer::status),
    field("created_at", &ActiveSpecialOffer::createdAt),
    field("from_date", &ActiveSpecialOffer::fromDate),
    field("to_date", &ActiveSpecialOffer::toDate),
};

ActiveSpecialOffer ActiveSpecialOffer::fromJson(const boost::json::object &json)
{
    return readRecord<ActiveSpecialOffer>(json, "ActiveSpecialOffer", kActiveSpecialOfferFields);
}

boost::json::object ActiveSpecialOffer::toJson() const
{
    return writeRecord(*this, kActiveSpecialOfferFields);
}

// The server names the title `title` or, in some answers, `name`.
static std::optional<QString> titleOrName(const JsonReader &r, std::string_view key)
{
    // The fallback is tried only when the key itself is absent. {"title": "A", "name": "B"} gives
    // "A", and {"name": "B"} gives "B".
    return r.isAbsent(key) ? r.text("name") : r.text(key);
}

// titleOrName serves reading only. The table has no entry for `name`, so the title has `title` as
// its one key.
const auto kTranslationsFields = std::tuple{
    field("id", &Translations::id),
    field("offline_bank_specification_id", &Translations::offlineBankSpecificationId),
    field("locale", &Translations::locale),
    field("title", &Translations::title, titleOrName),
};

Translations Translations::fromJson(const boost::json::object &json)
{
    return readRecord<Translations>(json, "Translations", kTranslationsFields);
}

// Whether the title came as `title` or `name` is not remembered: both end in the same member, so
// the server's original choice of key cannot be restored.
boost::json::object Translations::toJson() const
{
    return writeRecord(*this, kTranslationsFields);
}

// The badge's own title uses the ordinary reader; the fallback to `name` applies to the entries of
// its translations, not here.
const auto kBadgeFields = std::tuple{
    field("id", &Badge::id),
    field("icon", &Badge::icon),
    field("color", &Badge::color),
    field("background", &Badge::background),
    field("start_at", &Badge::startAt),
    field("end_at", &Badge::endAt),
    field("enable", &Badge::enable),
    field("created_at", &Badge::createdAt),
    field("title", &Badge::title),
    field("translations", &Badge::translations),
};

Badge Badge::fromJson(const boost::json::object &json)
{
    return readRecord<Badge>(json, "Badge", kBadgeFields);
}

boost::json::object Badge::toJson() const
{
    return writeRecord(*this, kBadgeFields);
}

// This record only ties a badge to its target. The icon, title and colours are in the nested
// `badge` object, which has its own table above.
const auto kCustomBadgesFields = std::tuple{
    field("id", &CustomBadges::id),
    field("product_badge_id", &CustomBadges::productBadgeId),
    field("targetable_id", &CustomBadges::targetableId),
    field("targetable_type", &CustomBadges::targetableType),
    field("badge", &CustomBadges::badge),
};

CustomBadges CustomBadges::fromJson(const boost::json::object &json)
{
    return readRecord<CustomBadges>(json, "CustomBadges", kCustomBadgesFields);
}

boost::json::object CustomBadges::toJson() const
{
    return writeRecord(*this, kCustomBadgesFields);
}

// A category given by name or as {"slug": ...}.
static std::optional<QString> categorySlug(const JsonReader &r, std::string_view key)
{
    // Both "design" and {"slug": "design"} end as the text "design". The member keeps only that
    // text, so the other members of a category object are dropped.
    return r.textOrMember(key, "slug");
}

// Several entries name a reader because the default for the member's type would not fit.
// integerTruncated drops the fraction, so a price of 49.9 is held as 49, while price_with_discount
// goes through number and keeps its fraction. rate becomes text whatever its kind. The keys
// isPrivate and teacherList are in camel case, unlike the others, and have to stay so to match.
// notWritten leaves teacherList out when writing.
const auto kCourseModelFields = std::tuple{
    field("thumbnail", &CourseModel::thumbnail),
    field("image", &CourseModel::image),
    field("auth", &CourseModel::auth),
    field("can", &CourseModel::can),
    field("can_view_error", &CourseModel::canViewError),
    field("id", &CourseModel::id),
    field("status", &CourseModel::status),
    field("label", &CourseModel::label),
    field("title", &CourseModel::title),
    field("description", &CourseModel::description),
    field("type", &CourseModel::type),
    field("link", &CourseModel::link),
    field("access_days", &CourseModel::accessDays),
    field("sales_count_number", &CourseModel::salesCountNumber),
    field("live_webinar_status", &CourseModel::liveWebinarStatus),
    field("auth_has_bought", &CourseModel::authHasBought),
    field("sales", &CourseModel::sales),
    field("is_favorite", &CourseModel::isFavorite),
    field("expired", &CourseModel::expired),
    field("expire_on", &CourseModel::expireOn),
    field("price_string", &CourseModel::priceString),
    field("best_ticket_string", &CourseModel::bestTicketString),
    field("price", &CourseModel::price, &JsonReader::integerTruncated),
    field("tax", &CourseModel::tax),
    field("tax_with_discount", &CourseModel::taxWithDiscount),
    field("best_ticket_price", &CourseModel::bestTicketPrice),
    field("discount_percent", &CourseModel::discountPercent),
    field("course_page_tax", &CourseModel::coursePageTax),
    field("price_with_discount", &CourseModel::priceWithDiscount, &JsonReader::number),
    field("discount_amount", &CourseModel::discountAmount),
    field("active_special_offer", &CourseModel::activeSpecialOffer),
    field("duration", &CourseModel::duration, &JsonReader::integerTruncated),
    field("teacher", &CourseModel::teacher),
    field("students_count", &CourseModel::studentsCount),
    field("rate", &CourseModel::rate, &JsonReader::anyAsText),
    field("rate_type", &CourseModel::rateType),
    field("created_at", &CourseModel::createdAt, &JsonReader::integerTruncated),
    field("start_date", &CourseModel::startDate),
    field("purchased_at", &CourseModel::purchasedAt),
    field("reviews_count", &CourseModel::reviewsCount),
    field("points", &CourseModel::points),
    field("progress", &CourseModel::progress, &JsonReader::integerTruncated),
    field("progress_percent", &CourseModel::progressPercent, &JsonReader::integerTruncated),
    field("category", &CourseModel::category, categorySlug),
    field("capacity", &CourseModel::capacity),
    field("reserved_meeting", &CourseModel::reservedMeeting),
    field("reserved_meeting_user_time_zone", &CourseModel::reservedMeetingUserTimeZone),
    field("isPrivate", &CourseModel::isPrivate),
    field("lessons", &CourseModel::lessons),
    field("teacherList", &CourseModel::teacherList).notWritten(),
    field("translations", &CourseModel::translations),
    field("badges", &CourseModel::badges),
};

// Members declared without optional keep no trace of absence: a course sent without `lessons` and
// one sent with 0 look the same afterwards.
CourseModel CourseModel::fromJson(const boost::json::object &json)
{
    return readRecord<CourseModel>(json, "CourseModel", kCourseModelFields);
}

// The result is not an exact copy of what was read. The teacher list is left out, a category
// object has shrunk to its slug, and a truncated price stays whole. Code that stores a course this
// way and reads it again gets an empty teacherList.
boost::json::object CourseModel::toJson() const
{
    return writeRecord(*this, kCourseModelFields);
}

} // namespace lumora

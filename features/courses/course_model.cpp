// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/courses/course_model.h"

#include "core/utils/json_reader.h"

namespace lumora {

Can Can::fromJson(const boost::json::object &json)
{
    const JsonReader r(json, "Can");
    Can c;
    c.pin = r.flag("pin");
    c.resolve = r.flag("resolve");
    c.update = r.flag("update");
    c.view = r.flag("view");
    return c;
}

boost::json::object Can::toJson() const
{
    JsonWriter w;
    w.put("pin", pin).put("resolve", resolve).put("update", update).put("view", view);
    return w.take();
}

Sales Sales::fromJson(const boost::json::object &json)
{
    const JsonReader r(json, "Sales");
    Sales s;
    s.count = r.any("count");
    s.amount = r.any("amount");
    return s;
}

boost::json::object Sales::toJson() const
{
    JsonWriter w;
    w.put("count", count).put("amount", amount);
    return w.take();
}

RateType RateType::fromJson(const boost::json::object &json)
{
    const JsonReader r(json, "RateType");
    RateType t;
    t.contentQuality = r.realParsed("content_quality");
    t.instructorSkills = r.realParsed("instructor_skills");
    t.purchaseWorth = r.realParsed("purchase_worth");
    t.supportQuality = r.realParsed("support_quality");
    return t;
}

boost::json::object RateType::toJson() const
{
    JsonWriter w;
    w.put("content_quality", contentQuality)
        .put("instructor_skills", instructorSkills)
        .put("purchase_worth", purchaseWorth)
        .put("support_quality", supportQuality);
    return w.take();
}

ActiveSpecialOffer ActiveSpecialOffer::fromJson(const boost::json::object &json)
{
    const JsonReader r(json, "ActiveSpecialOffer");
    ActiveSpecialOffer o;
    o.id = r.integer("id");
    o.creatorId = r.integer("creator_id");
    o.webinarId = r.integer("webinar_id");
    o.bundleId = r.any("bundle_id");
    o.subscribeId = r.any("subscribe_id");
    o.registrationPackageId = r.integer("registration_package_id");
    o.name = r.text("name");
    o.percent = r.integer("percent");
    o.status = r.text("status");
    o.createdAt = r.integer("created_at");
    o.fromDate = r.integer("from_date");
    o.toDate = r.integer("to_date");
    return o;
}

boost::json::object ActiveSpecialOffer::toJson() const
{
    JsonWriter w;
    w.put("id", id)
        .put("creator_id", creatorId)
        .put("webinar_id", webinarId)
        .put("bundle_id", bundleId)
        .put("subscribe_id", subscribeId)
        .put("registration_package_id", registrationPackageId)
        .put("name", name)
        .put("percent", percent)
        .put("status", status)
        .put("created_at", createdAt)
        .put("from_date", fromDate)
        .put("to_date", toDate);
    return w.take();
}

Translations Translations::fromJson(const boost::json::object &json)
{
    const JsonReader r(json, "Translations");
    Translations t;
    t.id = r.integer("id");
    t.offlineBankSpecificationId = r.integer("offline_bank_specification_id");
    t.locale = r.text("locale");
    t.title = r.isAbsent("title") ? r.text("name") : r.text("title");
    return t;
}

boost::json::object Translations::toJson() const
{
    JsonWriter w;
    w.put("id", id).put("offline_bank_specification_id", offlineBankSpecificationId).put("locale", locale).put("title", title);
    return w.take();
}

Badge Badge::fromJson(const boost::json::object &json)
{
    const JsonReader r(json, "Badge");
    Badge b;
    b.id = r.integer("id");
    b.icon = r.text("icon");
    b.color = r.text("color");
    b.background = r.text("background");
    b.startAt = r.integer("start_at");
    b.endAt = r.integer("end_at");
    b.enable = r.integer("enable");
    b.createdAt = r.integer("created_at");
    b.title = r.text("title");
    b.translations = r.list<Translations>("translations");
    return b;
}

boost::json::object Badge::toJson() const
{
    JsonWriter w;
    w.put("id", id)
        .put("icon", icon)
        .put("color", color)
        .put("background", background)
        .put("start_at", startAt)
        .put("end_at", endAt)
        .put("enable", enable)
        .put("created_at", createdAt)
        .put("title", title)
        .putListIfPresent("translations", translations);
    return w.take();
}

CustomBadges CustomBadges::fromJson(const boost::json::object &json)
{
    const JsonReader r(json, "CustomBadges");
    CustomBadges b;
    b.id = r.integer("id");
    b.productBadgeId = r.integer("product_badge_id");
    b.targetableId = r.integer("targetable_id");
    b.targetableType = r.text("targetable_type");
    b.badge = r.record<Badge>("badge");
    return b;
}

boost::json::object CustomBadges::toJson() const
{
    JsonWriter w;
    w.put("id", id)
        .put("product_badge_id", productBadgeId)
        .put("targetable_id", targetableId)
        .put("targetable_type", targetableType)
        .putRecordIfPresent("badge", badge);
    return w.take();
}

CourseModel CourseModel::fromJson(const boost::json::object &json)
{
    const JsonReader r(json, "CourseModel");
    CourseModel c;
    c.thumbnail = r.text("thumbnail").value_or(QString());
    c.image = r.text("image");
    c.auth = r.flag("auth");
    c.can = r.record<Can>("can");
    c.canViewError = r.any("can_view_error");
    c.id = r.integer("id");
    c.status = r.text("status");
    c.label = r.text("label");
    c.title = r.text("title");
    c.description = r.text("description").value_or(QString());
    c.type = r.text("type");
    c.link = r.text("link");
    c.accessDays = r.integer("access_days");
    c.salesCountNumber = r.integer("sales_count_number").value_or(0);
    c.liveWebinarStatus = r.text("live_webinar_status");
    c.authHasBought = r.flag("auth_has_bought");
    c.sales = r.record<Sales>("sales");
    c.isFavorite = r.flag("is_favorite");
    c.expired = r.flag("expired").value_or(false);
    c.expireOn = r.integer("expire_on").value_or(0);
    c.priceString = r.text("price_string");
    c.bestTicketString = r.text("best_ticket_string");
    c.price = r.integerTruncated("price");
    c.tax = r.integer("tax");
    c.taxWithDiscount = r.integer("tax_with_discount");
    c.bestTicketPrice = r.any("best_ticket_price");
    c.discountPercent = r.integer("discount_percent").value_or(0);
    c.coursePageTax = r.integer("course_page_tax");
    c.priceWithDiscount = r.number("price_with_discount");
    c.discountAmount = r.integer("discount_amount");
    c.activeSpecialOffer = r.record<ActiveSpecialOffer>("active_special_offer");
    c.duration = r.integerTruncated("duration");
    c.teacher = r.record<UserModel>("teacher");
    c.studentsCount = r.integer("students_count").value_or(0);
    c.rate = r.anyAsText("rate");
    c.rateType = r.record<RateType>("rate_type");
    c.createdAt = r.integerTruncated("created_at");
    c.startDate = r.integer("start_date");
    c.purchasedAt = r.integer("purchased_at");
    c.reviewsCount = r.integer("reviews_count");
    c.points = r.integer("points");
    c.progress = r.integerTruncated("progress");
    c.progressPercent = r.integerTruncated("progress_percent");
    c.category = r.textOrMember("category", "slug");
    c.capacity = r.integer("capacity");
    c.reservedMeeting = r.text("reserved_meeting").value_or(QString());
    c.reservedMeetingUserTimeZone = r.text("reserved_meeting_user_time_zone").value_or(QString());
    c.isPrivate = r.integer("isPrivate").value_or(0);
    c.lessons = r.integer("lessons").value_or(0);
    c.teacherList = r.list<UserModel>("teacherList").value_or(QList<UserModel>());
    c.translations = r.list<Translations>("translations");
    c.badges = r.list<CustomBadges>("badges");
    return c;
}

boost::json::object CourseModel::toJson() const
{
    JsonWriter w;
    w.put("thumbnail", thumbnail)
        .put("image", image)
        .put("auth", auth)
        .putRecordIfPresent("can", can)
        .put("can_view_error", canViewError)
        .put("id", id)
        .put("status", status)
        .put("label", label)
        .put("title", title)
        .put("description", description)
        .put("type", type)
        .put("link", link)
        .put("access_days", accessDays)
        .put("sales_count_number", salesCountNumber)
        .put("live_webinar_status", liveWebinarStatus)
        .put("auth_has_bought", authHasBought)
        .putRecordIfPresent("sales", sales)
        .put("is_favorite", isFavorite)
        .put("expired", expired)
        .put("expire_on", expireOn)
        .put("price_string", priceString)
        .put("best_ticket_string", bestTicketString)
        .put("price", price)
        .put("tax", tax)
        .put("tax_with_discount", taxWithDiscount)
        .put("best_ticket_price", bestTicketPrice)
        .put("discount_percent", discountPercent)
        .put("course_page_tax", coursePageTax)
        .put("price_with_discount", priceWithDiscount)
        .put("discount_amount", discountAmount)
        .putRecordIfPresent("active_special_offer", activeSpecialOffer)
        .put("duration", duration)
        .putRecordIfPresent("teacher", teacher)
        .put("students_count", studentsCount)
        .put("rate", rate)
        .putRecordIfPresent("rate_type", rateType)
        .put("created_at", createdAt)
        .put("start_date", startDate)
        .put("purchased_at", purchasedAt)
        .put("reviews_count", reviewsCount)
        .put("points", points)
        .put("progress", progress)
        .put("progress_percent", progressPercent)
        .put("category", category)
        .put("capacity", capacity)
        .put("reserved_meeting", reservedMeeting)
        .put("reserved_meeting_user_time_zone", reservedMeetingUserTimeZone)
        .put("isPrivate", isPrivate)
        .put("lessons", lessons)
        .putListIfPresent("translations", translations)
        .putListIfPresent("badges", badges);
    return w.take();
}

} // namespace lumora

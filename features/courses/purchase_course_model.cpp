// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/courses/purchase_course_model.h"

#include "core/utils/json_fields.h"

namespace lumora {

// A single table ties each JSON key to a member of the purchase record, and both directions run
// through it: fromJson reads by it and toJson writes by it, so a key added or renamed here changes
// both at once. The `expired_at` entry names no member, so its value cannot come back when a
// record is written out again. fromFreeCourse bypasses the table and fills a record from a course
// by hand, for a course that was never bought.
const auto kPurchaseCourseModelFields = std::tuple{
    field("id", &PurchaseCourseModel::id),
    field("seller_id", &PurchaseCourseModel::sellerId),
    field("buyer_id", &PurchaseCourseModel::buyerId),
    field("order_id", &PurchaseCourseModel::orderId),
    field("webinar_id", &PurchaseCourseModel::webinarId),
    field("bundle_id", &PurchaseCourseModel::bundleId),
    field("meeting_id", &PurchaseCourseModel::meetingId),
    field("meeting_time_id", &PurchaseCourseModel::meetingTimeId),
    field("subscribe_id", &PurchaseCourseModel::subscribeId),
    field("ticket_id", &PurchaseCourseModel::ticketId),
    field("promotion_id", &PurchaseCourseModel::promotionId),
    field("product_order_id", &PurchaseCourseModel::productOrderId),
    field("registration_package_id", &PurchaseCourseModel::registrationPackageId),
    field("installment_payment_id", &PurchaseCourseModel::installmentPaymentId),
    field("gift_id", &PurchaseCourseModel::giftId),
    field("payment_method", &PurchaseCourseModel::paymentMethod),
    field("type", &PurchaseCourseModel::type),
    field("amount", &PurchaseCourseModel::amount),
    field("tax", &PurchaseCourseModel::tax),
    field("commission", &PurchaseCourseModel::commission),
    field("discount", &PurchaseCourseModel::discount),
    field("total_amount", &PurchaseCourseModel::totalAmount),
    field("product_delivery_fee", &PurchaseCourseModel::productDeliveryFee, &JsonReader::integerParsed),
    field("manual_added", &PurchaseCourseModel::manualAdded),
    field("access_to_purchased_item", &PurchaseCourseModel::accessToPurchasedItem),
    field("created_at", &PurchaseCourseModel::createdAt),
    field("refund_at", &PurchaseCourseModel::refundAt),
    field("expired", &PurchaseCourseModel::expired),
    checked("expired_at", &JsonReader::integer),
    field("webinar", &PurchaseCourseModel::webinar),
    field("bundle", &PurchaseCourseModel::bundle).writtenNullWhenAbsent(),
};

PurchaseCourseModel PurchaseCourseModel::fromJson(const boost::json::object &json)
{
    return readRecord<PurchaseCourseModel>(json, "PurchaseCourseModel", kPurchaseCourseModelFields);
}

boost::json::object PurchaseCourseModel::toJson() const
{
    return writeRecord(*this, kPurchaseCourseModelFields);
}

// Only what the course itself can supply is filled in; buyer, seller, order and payment fields
// stay empty. `id` and `webinarId` both carry the course's id, so the `id` of such a record must
// not be taken for a purchase number.
PurchaseCourseModel PurchaseCourseModel::fromFreeCourse(const CourseModel &course)
{
    // Keeps "no value" apart from zero: an empty optional stays empty, while 0 becomes "0" and 15
    // becomes "15".
    const auto decimal = [](const std::optional<qint64> &n) -> std::optional<QString> {
        if (!n)
            return std::nullopt;
        return QString::number(*n);
    };
    PurchaseCourseModel p;
    p.id = course.id;
    p.webinarId = course.id;
    p.type = course.type;
    p.amount = course.priceString;
    p.tax = decimal(course.tax);
    p.discount = decimal(course.discountAmount);
    // An empty optional must not be dereferenced, so a course without a discounted price leaves
    // `totalAmount` empty.
    if (course.priceWithDiscount)
        p.totalAmount = jsonToText(*course.priceWithDiscount); // 12 -> "12", 12.5 -> "12.5"
    p.createdAt = course.createdAt;
    p.expired = course.expired;
    // PurchaseCourseView::course() reads this member, so the course has to be stored whole and not
    // just by id.
    p.webinar = course;
    return p;
}

} // namespace lumora

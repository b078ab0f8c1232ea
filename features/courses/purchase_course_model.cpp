// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/courses/purchase_course_model.h"

#include "core/utils/json_reader.h"

namespace lumora {

PurchaseCourseModel PurchaseCourseModel::fromJson(const boost::json::object &json)
{
    const JsonReader r(json, "PurchaseCourseModel");
    PurchaseCourseModel p;
    p.id = r.integer("id");
    p.sellerId = r.integer("seller_id");
    p.buyerId = r.integer("buyer_id");
    p.orderId = r.integer("order_id");
    p.webinarId = r.integer("webinar_id");
    p.bundleId = r.integer("bundle_id");
    p.meetingId = r.integer("meeting_id");
    p.meetingTimeId = r.integer("meeting_time_id");
    p.subscribeId = r.integer("subscribe_id");
    p.ticketId = r.integer("ticket_id");
    p.promotionId = r.integer("promotion_id");
    p.productOrderId = r.integer("product_order_id");
    p.registrationPackageId = r.integer("registration_package_id");
    p.installmentPaymentId = r.integer("installment_payment_id");
    p.giftId = r.integer("gift_id");
    p.paymentMethod = r.text("payment_method");
    p.type = r.text("type");
    p.amount = r.text("amount");
    p.tax = r.text("tax");
    p.commission = r.text("commission");
    p.discount = r.text("discount");
    p.totalAmount = r.text("total_amount");
    p.productDeliveryFee = r.integerParsed("product_delivery_fee");
    p.manualAdded = r.integer("manual_added");
    p.accessToPurchasedItem = r.integer("access_to_purchased_item");
    p.createdAt = r.integer("created_at");
    p.refundAt = r.integer("refund_at");
    p.expired = r.flag("expired");
    r.integer("expired_at");
    p.webinar = r.record<CourseModel>("webinar");
    p.bundle = r.record<CourseModel>("bundle");
    return p;
}

boost::json::object PurchaseCourseModel::toJson() const
{
    JsonWriter w;
    w.put("id", id)
        .put("seller_id", sellerId)
        .put("buyer_id", buyerId)
        .put("order_id", orderId)
        .put("webinar_id", webinarId)
        .put("bundle_id", bundleId)
        .put("meeting_id", meetingId)
        .put("meeting_time_id", meetingTimeId)
        .put("subscribe_id", subscribeId)
        .put("ticket_id", ticketId)
        .put("promotion_id", promotionId)
        .put("product_order_id", productOrderId)
        .put("registration_package_id", registrationPackageId)
        .put("installment_payment_id", installmentPaymentId)
        .put("gift_id", giftId)
        .put("payment_method", paymentMethod)
        .put("type", type)
        .put("amount", amount)
        .put("tax", tax)
        .put("commission", commission)
        .put("discount", discount)
        .put("total_amount", totalAmount)
        .put("product_delivery_fee", productDeliveryFee)
        .put("manual_added", manualAdded)
        .put("access_to_purchased_item", accessToPurchasedItem)
        .put("created_at", createdAt)
        .put("refund_at", refundAt)
        .put("expired", expired)
        .putRecordIfPresent("webinar", webinar)
        .putRecord("bundle", bundle);
    return w.take();
}

PurchaseCourseModel PurchaseCourseModel::fromFreeCourse(const CourseModel &course)
{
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
    if (course.priceWithDiscount)
        p.totalAmount = jsonToText(*course.priceWithDiscount); // 12 -> "12", 12.5 -> "12.5"
    p.createdAt = course.createdAt;
    p.expired = course.expired;
    p.webinar = course;
    return p;
}

} // namespace lumora

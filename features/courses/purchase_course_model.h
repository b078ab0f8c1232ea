// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/courses/course_model.h"

#include <QMetaType>

namespace lumora {

// One purchase of the signed-in student; `webinar` is the purchased course.
// Also the argument of the course videos route.
struct PurchaseCourseModel {
    std::optional<qint64> id;
    std::optional<qint64> sellerId;
    std::optional<qint64> buyerId;
    std::optional<qint64> orderId;
    std::optional<qint64> webinarId;
    std::optional<qint64> bundleId;
    std::optional<qint64> meetingId;
    std::optional<qint64> meetingTimeId;
    std::optional<qint64> subscribeId;
    std::optional<qint64> ticketId;
    std::optional<qint64> promotionId;
    std::optional<qint64> productOrderId;
    std::optional<qint64> registrationPackageId;
    std::optional<qint64> installmentPaymentId;
    std::optional<qint64> giftId;
    std::optional<QString> paymentMethod;
    std::optional<QString> type;
    std::optional<QString> amount;
    std::optional<QString> tax;
    std::optional<QString> commission;
    std::optional<QString> discount;
    std::optional<QString> totalAmount;
    // Parsed from the value's text form: 0 when missing, none when it is no
    // integer.
    std::optional<qint64> productDeliveryFee;
    std::optional<qint64> manualAdded;
    std::optional<qint64> accessToPurchasedItem;
    std::optional<qint64> createdAt;
    std::optional<qint64> refundAt;
    std::optional<bool> expired;
    // `expired_at` is checked but not kept.
    std::optional<CourseModel> webinar;
    std::optional<CourseModel> bundle;

    static PurchaseCourseModel fromJson(const boost::json::object &json);
    boost::json::object toJson() const;

    // The record a free course opens the course videos route with.
    static PurchaseCourseModel fromFreeCourse(const CourseModel &course);
};

} // namespace lumora

Q_DECLARE_METATYPE(lumora::PurchaseCourseModel)
